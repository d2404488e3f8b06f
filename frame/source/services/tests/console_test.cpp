// Consoles: the standard console over C streams, line input, formatted
// output, colours, and writes from any thread that appear in the main loop.
#include "recordingconsole.h"

#include "base/cmstring.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "services/fstdconsole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

using Events = std::vector<std::string>;

// A temporary file as the console's stream, read back as text.
class TempFile {
public:
    TempFile() : file(std::tmpfile()) {}
    ~TempFile() { std::fclose(file); }
    std::string contents() {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += char(c);
        return text;
    }
    void fill(const std::string& text) {
        std::fputs(text.c_str(), file);
        std::rewind(file);
    }
    std::FILE* file;
};

void dispatch() { FMessenger::instance()->dispatchPostedMessages(); }

TEST(StdConsole, WritesAndPrintsToItsOutput) {
    TempFile output;
    FStdConsole console(output.file, nullptr);
    EXPECT_TRUE(console.isOpen());
    console.write("one");
    console.write("");
    console.write(nullptr);
    console.newLine();
    EXPECT_EQ(console.printf("%d-%s", 2, "two"), 5);
    EXPECT_EQ(output.contents(), "one\n2-two");
    Orvanta::Point size;
    console.getSize(size);
    EXPECT_EQ(size, (Orvanta::Point{80, 25}));
}

TEST(StdConsole, WithoutStreamsNothingHappens) {
    FStdConsole console(nullptr, nullptr);
    EXPECT_FALSE(console.isOpen());
    console.write("lost");
    EXPECT_EQ(console.printf("%s", "lost"), 0);
    Orvanta::Point size{1, 1};
    console.getSize(size);
    EXPECT_EQ(size, Orvanta::Point{});
    Orvanta::String line("old");
    EXPECT_EQ(console.readLine(line), 0);
    EXPECT_STREQ(line.text(), "");
}

TEST(StdConsole, ALineEndsAtACarriageReturnOrTheEndOfTheInput) {
    TempFile input;
    input.fill("first\nhalf\rsecond");
    FStdConsole console(nullptr, input.file);
    Orvanta::String line;
    EXPECT_EQ(console.readLine(line), 10);
    EXPECT_STREQ(line.text(), "first\nhalf");
    EXPECT_EQ(console.readLine(line), 6);
    EXPECT_STREQ(line.text(), "second");
    EXPECT_EQ(console.readChar(), 0);
}

TEST(Console, PrintfCutsItsOutputAtTheBuffer) {
    RecordingConsole console;
    const std::string longText(5000, 'x');
    EXPECT_EQ(console.printf("%s", longText.c_str()), FConsole::kPrintfBufferSize - 1);
    EXPECT_EQ(console.events, (Events{"write:" + longText.substr(0, FConsole::kPrintfBufferSize - 1)}));
}

TEST(Console, ColoursStartLightOnDarkAndSwap) {
    RecordingConsole console;
    EXPECT_EQ(console.getForeground(), 7);
    EXPECT_EQ(console.getBackground(), 0);
    console.setForeground(2);
    console.swapColours();
    EXPECT_EQ(console.getForeground(), 0);
    EXPECT_EQ(console.getBackground(), 2);
}

TEST(ConsoleDeferredWrites, AppearInTheMainLoopInTheOrderWritten) {
    RecordingConsole console;
    std::thread writer([&] {
        for (const char* text : {"a", "b", "c"}) console.writeDeferred(text);
    });
    writer.join();
    console.writeDeferred("d");
    EXPECT_TRUE(console.events.empty());
    dispatch();
    EXPECT_EQ(console.events, (Events{"write:a", "write:b", "write:c", "write:d"}));
}

TEST(ConsoleDeferredWrites, AnEmptyTextPostsNothing) {
    RecordingConsole console;
    console.writeDeferred("");
    console.writeDeferred(nullptr);
    EXPECT_FALSE(FMessenger::instance()->hasPendingMessages(&console));
}

TEST(ConsoleDeferredWrites, DestroyingTheConsoleDropsPendingWrites) {
    auto console = std::make_unique<RecordingConsole>();
    std::thread writer([&] { console->writeDeferred("never"); });
    writer.join();
    CmObject* receiver = console.get();
    EXPECT_TRUE(FMessenger::instance()->hasPendingMessages(receiver));
    console.reset();
    EXPECT_FALSE(FMessenger::instance()->hasPendingMessages(nullptr));
}

TEST(ConsoleDeferredWrites, TheInterfaceFaceWritesDeferred) {
    RecordingConsole console;
    void* found = nullptr;
    ASSERT_EQ(console.queryInterface(Orvanta::IConsole::iid.toTUID(), &found), kResultOk);
    auto* face = static_cast<Orvanta::IConsole*>(found);
    EXPECT_EQ(console.getRefCount(), 2);
    EXPECT_EQ(face->write("via face"), kResultOk);
    dispatch();
    EXPECT_EQ(console.events, (Events{"write:via face"}));
    EXPECT_EQ(face->release(), 1);
}

TEST(ConsoleDeferredWrites, AnswersTheMessagesItGets) {
    RecordingConsole console;
    FMessage withText("DeferWrite");
    withText.putObject("CmString", new CmString("text"), FMessage::kTakeOver);
    FMessage withoutText("DeferWrite");
    FMessage emptyText("DeferWrite");
    emptyText.putObject("CmString", new CmString(), FMessage::kTakeOver);
    FMessage other("Other");
    EXPECT_EQ(console.receiveMessage(&withText), 1);
    EXPECT_EQ(console.receiveMessage(&withoutText), -1);
    EXPECT_EQ(console.receiveMessage(&emptyText), 1);
    EXPECT_EQ(console.receiveMessage(&other), 0);
    EXPECT_EQ(console.events, (Events{"write:text", "write:"}));
}

}  // namespace
