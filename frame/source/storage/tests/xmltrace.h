// Test support for the XML reader: a parser that records every callback as a
// line of text, and the streams it can read from (in blocks or byte by byte,
// seekable or not), so that one table of documents can run through each.
#pragma once

#include "base/cmarray.h"
#include "scriptedstream.h"
#include "storage/fmemorystream.h"
#include "storage/fxmlattribute.h"
#include "storage/fxmlparser.h"

#include <functional>
#include <string>
#include <vector>

// "<a x="1">" or "<a/>" for starts, "</a>" for ends, "T[text]" for a chunk of
// character data and "T0" for the end marker, "C[text]" for a comment chunk
// ("C[text]!" for the last one).
class TraceParser : public FXmlParser {
public:
    using FXmlParser::FXmlParser;
    using FXmlParser::error;

    bool startElement(const char* name, CmArray* attributes, bool isEmpty, void*) override {
        std::string line = std::string("<") + name;
        for (int32 i = 0; i < attributes->size(); ++i) {
            const auto* attribute = static_cast<const FXmlAttribute*>(attributes->at(i));
            line += std::string(" ") + attribute->name.text() + "=\"" + attribute->value.text() + "\"";
        }
        events.push_back(line + (isEmpty ? "/>" : ">"));
        return onStart ? onStart(*this, name) : true;
    }
    bool endElement(const char* name, void*) override {
        events.push_back(std::string("</") + name + ">");
        return true;
    }
    void text(const char* text, int32 length, void*) override {
        chunkSizes.push_back(length);
        events.push_back(length == 0 ? std::string("T0") : "T[" + std::string(text, size_t(length)) + "]");
    }
    void comment(const char* text, void*, bool isLast) override {
        events.push_back("C[" + std::string(text) + "]" + (isLast ? "!" : ""));
    }

    std::vector<std::string> events;
    std::vector<int32> chunkSizes;
    // Runs after a start was recorded; its answer is startElement's.
    std::function<bool(TraceParser&, const char*)> onStart;
};

enum class Source { Blocks, Bytes, UnseekableBlocks, UnseekableBytes };

inline FStream* makeStream(const std::string& bytes, Source source) {
    if (source == Source::UnseekableBlocks || source == Source::UnseekableBytes) return new ScriptedStream(bytes);
    auto* stream = new FMemoryStream;
    stream->writeRaw(bytes.data(), int64(bytes.size()));
    stream->rewind();
    return stream;
}

inline bool isBuffered(Source source) { return source == Source::Blocks || source == Source::UnseekableBlocks; }

struct Trace {
    bool ok = false;
    int32 error = 0;
    int32 line = 0;
    std::vector<std::string> events;
    std::vector<int32> chunkSizes;
};

inline Trace traceDocument(const std::string& document, uint32 options = 0, Source source = Source::Blocks) {
    FStream* stream = makeStream(document, source);
    TraceParser parser(stream, isBuffered(source));
    stream->decRef();
    parser.setOptions(options);
    Trace trace;
    trace.ok = parser.parse(nullptr);
    trace.error = parser.getError();
    trace.line = parser.getLine();
    trace.events = parser.events;
    trace.chunkSizes = parser.chunkSizes;
    return trace;
}

using Events = std::vector<std::string>;
