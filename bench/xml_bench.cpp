// Reading an XML document shaped like an attribute archive (nested objects,
// members with attributes, line breaks and indentation) with the program's
// own reader and with expat, from memory, on documents growing tenfold.
#include "storage/fmemorystream.h"
#include "storage/fxmlparser.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

namespace {

std::string documentOfSize(int64 bytes) {
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Archive version=\"2\">\n";
    for (int64 i = 0; int64(document.size()) < bytes; ++i) {
        const std::string number = std::to_string(i);
        document += "  <obj class=\"MEvent\" ID=\"" + number + "\">\n"
                    "    <int name=\"start\" value=\"" + std::to_string(i * 480) + "\"/>\n"
                    "    <float name=\"gain\" value=\"0.75\"/>\n"
                    "    <string name=\"Name\" value=\"Event &amp; " + number + "\"/>\n"
                    "  </obj>\n";
    }
    return document + "</Archive>\n";
}

void documentSizes(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(10000, 10000000);
}

class CountingParser : public FXmlParser {
public:
    using FXmlParser::FXmlParser;
    bool startElement(const char*, CmArray* attributes, bool, void*) override {
        elements += 1 + attributes->size();
        return true;
    }
    int64 elements = 0;
};

void xmlParser(benchmark::State& state) {
    const std::string document = documentOfSize(state.range(0));
    auto* stream = new FMemoryStream;
    stream->writeRaw(document.data(), int64(document.size()));
    for (auto _ : state) {
        stream->rewind();
        CountingParser parser(stream, true);
        benchmark::DoNotOptimize(parser.parse(nullptr));
        benchmark::DoNotOptimize(parser.elements);
    }
    stream->decRef();
    state.SetBytesProcessed(state.iterations() * int64(document.size()));
}
BENCHMARK(xmlParser)->Apply(documentSizes);

void expatParser(benchmark::State& state) {
    const std::string document = documentOfSize(state.range(0));
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        int64 elements = 0;
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(
            parser,
            [](void* data, const XML_Char*, const XML_Char** attributes) {
                auto& count = *static_cast<int64*>(data);
                ++count;
                for (; *attributes; attributes += 2) ++count;
            },
            [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        benchmark::DoNotOptimize(XML_Parse(parser, document.data(), int(document.size()), 1));
        benchmark::DoNotOptimize(elements);
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(state.iterations() * int64(document.size()));
}
BENCHMARK(expatParser)->Apply(documentSizes);

}  // namespace
