// The parser over expat, for documents other programs write, with a handler
// that takes every event.
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fxmlparser2.h"

namespace {

class CountingHandler : public Orvanta::INewXmlHandler {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++references; }
    int32 release() override { return --references; }

    void startElement(Orvanta::INewXmlParser*, const char*, const char** attributes) override {
        for (const char** a = attributes; a[0]; a += 2) ++events;
    }
    void endElement(Orvanta::INewXmlParser*, const char*) override { ++events; }
    void characterData(Orvanta::INewXmlParser*, const char*, int32) override { ++events; }
    void comment(Orvanta::INewXmlParser*, const char*) override { ++events; }

private:
    int32 references = 1;
    int64 events = 0;
};

}  // namespace

LUMORA_FUZZ_SEEDS(expat_parser) {
    return {
        fuzz::sampleXmlDocument(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part id=\"P1\"><measure "
        "number=\"1\"><note><pitch><step>C</step><octave>4</octave></pitch></note></measure></part></score-partwise>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"\xe9\"><!-- c --><![CDATA[d]]></a>",
        "<plist version=\"1.0\"><dict><key>Name</key><string>Probe</string></dict></plist>",
    };
}

LUMORA_FUZZ_TARGET(expat_parser) {
    fuzz::InputStream input(data, size);
    CountingHandler handler;
    FXmlParser2 parser(&handler);
    parser.parse(&input.get());
    return 0;
}
