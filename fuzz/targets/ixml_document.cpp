// Outside bytes as an iXML document: read into an attribute set, then
// written over itself as an existing document, with no crash, no runaway
// nesting and an even-sized result.
#include "audiofiles/aixmlhandler.h"
#include "fuzztarget.h"
#include "media/attributes/pattributes.h"
#include "storage/fmemorystream.h"

#include <cstdlib>

LUMORA_FUZZ_SEEDS(ixml_document) {
    return {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BWFXML><NOTE>Caf&#xc3;&#xa9;</NOTE><SPEED><MASTER_SPEED>"
            "30000/1001</MASTER_SPEED></SPEED><TRACK_LIST><TRACK_COUNT>2</TRACK_COUNT><TRACK><CHANNEL_INDEX>1"
            "</CHANNEL_INDEX><FUNCTION>L-MIX</FUNCTION></TRACK><TRACK><FUNCTION>R-MIX</FUNCTION></TRACK></TRACK_LIST>"
            "<BEXT><BWF_TIME_REFERENCE_LOW>3000000000</BWF_TIME_REFERENCE_LOW><BWF_ORIGINATION_DATE>2024-01-02"
            "</BWF_ORIGINATION_DATE></BEXT></BWFXML>",
            "<BWFXML><ORVANTA><ATTR_LIST><ATTR><TYPE>list</TYPE><NAME>s</NAME><ITEM_LIST><ITEM><ATTR_LIST><ATTR>"
            "<TYPE>rational</TYPE><NAME>r</NAME><NUMERATOR>3</NUMERATOR><DENOMINATOR>4</DENOMINATOR></ATTR>"
            "</ATTR_LIST></ITEM></ITEM_LIST></ATTR><ATTR><TYPE>float</TYPE><NAME>f</NAME><VALUE>1.5</VALUE></ATTR>"
            "</ATTR_LIST></ORVANTA></BWFXML>"};
}

LUMORA_FUZZ_TARGET(ixml_document) {
    if (size > (1 << 20)) return 0;
    auto* set = new OvMedia::PAttributes;
    set->setFloat("AudioSampleRate", 48000.0, 0);
    {
        AIXmlHandler handler(set);
        FMemoryStream input(const_cast<uint8_t*>(data), int32(size));
        handler.read(input);
        FMemoryStream existing(const_cast<uint8_t*>(data), int32(size));
        if (FMemoryStream* made = handler.write(&existing)) {
            if (made->getSize() % 2 != 0) std::abort();
            made->release();
        }
    }
    set->release();
    return 0;
}
