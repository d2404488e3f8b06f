// FConsole, the program's text diagnostics channel: script errors and the
// scripts' own output go to it, and a progress hook may draw a line on it.
// Derived consoles supply the output (write) and input (readChar); the
// operations that a console without a screen cannot honour do nothing.
//
// write, printf and the cursor and colour operations run on the calling
// thread and are not locked. writeDeferred, and the Orvanta::IConsole face,
// may be called from any thread: the text travels as a "DeferWrite" message
// and is written when the main loop delivers the posted messages.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"
#include "services/iconsole.h"
#include "services/point.h"

#include <cstdarg>
#include <utility>

class FConsole : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FConsole, CmObject)

public:
    static constexpr int32 kPrintfBufferSize = 4096;

    FConsole() : face(*this) {}
    FConsole(const FConsole&) = delete;
    FConsole& operator=(const FConsole&) = delete;
    // Drops the writes still waiting for the main loop.
    ~FConsole() override;

    // [any-thread] Answers Orvanta::IConsole with the console's interface face
    // (a reference added), anything else as CmObject.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // Writes the text of a "DeferWrite" message (1); -1 for one without text; 0 otherwise.
    int32 receiveMessage(FMessage* message) override;

    using CmObject::write;
    virtual void write(const char* text) = 0;
    virtual void newLine() { write("\n"); }
    // 0 when nothing could be read.
    virtual int8 readChar() = 0;
    // Reads up to a carriage return (not kept) or the end of the input; a line
    // feed is an ordinary character. Answers the length read.
    virtual int32 readLine(Orvanta::String& out);
    // Columns and rows; unchanged when the console has no size.
    virtual void getSize(Orvanta::Point&) {}
    // Starts drawing on a fresh line at the given row.
    virtual void beginLine(int32) {}
    virtual void setForeground(int32 colour) { foreground = colour; }
    virtual void setBackground(int32 colour) { background = colour; }
    // Inverse text.
    virtual void swapColours() { std::swap(foreground, background); }
    // Column and row; unchanged when the console has no cursor.
    virtual void getCursor(Orvanta::Point&) {}
    virtual void setCursor(const Orvanta::Point&) {}
    virtual bool isOpen() { return true; }
    // Formats into kPrintfBufferSize bytes (longer output is cut) and writes
    // it; answers the number of bytes written.
    int32 printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual int32 vprintf(const char* format, va_list arguments);
    // [any-thread] Queues the text for the main loop (written at once when
    // there is no messenger); nothing for a null or empty text. 0.
    virtual int32 writeDeferred(const char* text);

    int32 getForeground() const { return foreground; }
    int32 getBackground() const { return background; }

private:
    // The interface face: the console's own write has another meaning.
    class Face : public Orvanta::IConsole {
    public:
        explicit Face(FConsole& console) : console(console) {}
        tresult queryInterface(const Orvanta::TUID id, void** obj) override { return console.queryInterface(id, obj); }
        int32 addRef() override { return console.addRef(); }
        int32 release() override { return console.release(); }
        tresult write(const char* text) override { return console.writeDeferred(text); }

    private:
        FConsole& console;
    };

    int32 foreground = 7;
    int32 background = 0;
    Face face;
};
