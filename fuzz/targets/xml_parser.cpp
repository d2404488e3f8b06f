// The program's own XML parser, as the archives and settings files drive it:
// every element is entered and its content parsed. Bit 0 of the first byte
// (which stays part of the document) turns buffering off.
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fxmlparser.h"

namespace {

class WalkingParser : public FXmlParser {
public:
    explicit WalkingParser(FStream* stream, bool buffered) : FXmlParser(stream, buffered) {}

    bool startElement(const char*, CmArray*, bool isEmpty, void* userData) override {
        // Content is parsed by a nested parse, as the readers do.
        if (!isEmpty) parse(userData);
        return true;
    }
    void text(const char*, int32, void*) override {}
};

}  // namespace

LUMORA_FUZZ_SEEDS(xml_parser) {
    return {
        fuzz::sampleXmlDocument(),
        "<Doc>\r   <int name=\"a\" value=\"1\"/>\r   <string name=\"s\" value=\"&lt;&amp;&gt;&quot;&apos;\"/>\r</Doc>\r",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE x>\n<!-- note -->\n<a b='c'><![CDATA[<raw>]]>t&#65;&#x42;</a>",
        "<a><b><c>text</c></b><d/></a>",
    };
}

LUMORA_FUZZ_TARGET(xml_parser) {
    if (size == 0) return 0;
    fuzz::InputStream input(data, size);
    WalkingParser parser(&input.get(), !(data[0] & 1));
    parser.parse(nullptr);
    return 0;
}
