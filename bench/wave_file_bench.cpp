// WAVE files beside libsndfile: ten minutes of stereo float written through
// AudioFile::createWriter (the header rewrite at close included) against
// sf_writef_float; the headers of 10,000 small broadcast WAVE files with iXML
// parsed against sf_open with SFC_GET_BROADCAST_INFO; and an iXML document of
// about 64 kB read and written.
#include "audiofiles/aixmlhandler.h"
#include "audiofiles/audioaccessor.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/tests/wavetestbytes.h"
#include "audiofiles/wavefilehandler.h"
#include "files/fnpath.h"
#include "media/attributes/pattributes.h"
#include "storage/fmemorystream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef LUMORA_BENCH_SNDFILE
#include <sndfile.h>
#endif

namespace {

constexpr int64 kFrames = int64(48000) * 600;
constexpr int32 kRequest = 4096;
constexpr int32 kSmallFiles = 10000;

struct Folder {
    Folder() {
        char pattern[] = "/tmp/wave-bench-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

Folder& folder() {
    static Folder made;
    return made;
}

const std::vector<float>& block() {
    static const std::vector<float> samples = [] {
        std::vector<float> out(size_t(kRequest) * 2);
        for (size_t i = 0; i < out.size(); ++i) out[i] = float(i % 200) / 100.0f - 1.0f;
        return out;
    }();
    return samples;
}

void BM_WaveWriteThroughCreateWriter(benchmark::State& state) {
    WaveFileHandler::registerOnce();
    const std::string name = folder().path + "/written.wav";
    for (auto _ : state) {
        FNPath* path = new FNPath(name.c_str(), FPath::kFile);
        AudioFile* file = new AudioFile(path, true);
        path->release();
        file->setSampleRate(48000);
        file->setSampleSize(32);
        file->setChannelCount(2);
        Orvanta::IAudioStreamAccessor* writer = file->createWriter();
        if (!writer) return state.SkipWithError("no writer");
        auto* accessor = static_cast<AudioAccessor*>(writer);
        accessor->setSampleSize(32);
        accessor->setSampleFormat(AudioFormatCode::kFloat);
        accessor->setFrameSize(8);
        for (int64 done = 0; done < kFrames; done += kRequest) accessor->write(kRequest, block().data(), false);
        writer->release();
        file->release();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_WaveWriteThroughCreateWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

// The small files: bext, fmt, iXML and 100 frames each.
const std::vector<std::string>& smallFiles() {
    static const std::vector<std::string> names = [] {
        using namespace WaveBytes;
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BWFXML>\r\n\t<NOTE>take</NOTE>\r\n"
                                "\t<SCENE>1</SCENE>\r\n</BWFXML>\r\n";
        const std::string bytes =
            riff(chunk("bext", "Description" + std::string(602 - 11 + 200, '\0')) + chunk("fmt ", fmt(1, 2, 48000, 24)) +
                 chunk("iXML", xml.size() % 2 ? xml + " " : xml) + chunk("data", std::string(600, '\0')));
        std::vector<std::string> out;
        for (int32 i = 0; i < kSmallFiles; ++i) {
            out.push_back(folder().path + "/small" + std::to_string(i) + ".wav");
            std::FILE* file = std::fopen(out.back().c_str(), "wb");
            if (file) {
                std::fwrite(bytes.data(), 1, bytes.size(), file);
                std::fclose(file);
            }
        }
        return out;
    }();
    return names;
}

void BM_WaveHeaderParse(benchmark::State& state) {
    WaveFileHandler::registerOnce();
    const auto& names = smallFiles();
    for (auto _ : state) {
        for (const std::string& name : names) {
            FNPath* path = new FNPath(name.c_str(), FPath::kFile);
            AudioFile* file = new AudioFile(path);
            path->release();
            benchmark::DoNotOptimize(file->getFrameCount());
            file->release();
        }
    }
    state.SetItemsProcessed(state.iterations() * kSmallFiles);
}
BENCHMARK(BM_WaveHeaderParse)->Unit(benchmark::kMillisecond);

std::string largeDocument() {
    std::string body;
    for (int32 i = 0; body.size() < 64 * 1024; ++i)
        body += "<ATTR><TYPE>string</TYPE><NAME>key" + std::to_string(i) + "</NAME><FLAGS>0</FLAGS><VALUE>value " +
                std::to_string(i) + "</VALUE></ATTR>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BWFXML><NOTE>n</NOTE><ORVANTA><ATTR_LIST>" + body +
           "</ATTR_LIST></ORVANTA></BWFXML>";
}

void BM_IXmlReadWrite64k(benchmark::State& state) {
    const std::string text = largeDocument();
    for (auto _ : state) {
        auto* set = new OvMedia::PAttributes;
        {
            AIXmlHandler handler(set);
            FMemoryStream input(const_cast<char*>(text.data()), int32(text.size()));
            handler.read(input);
            FMemoryStream existing(const_cast<char*>(text.data()), int32(text.size()));
            FMemoryStream* made = handler.write(&existing);
            benchmark::DoNotOptimize(made->getSize());
            made->release();
        }
        set->release();
    }
    state.SetBytesProcessed(state.iterations() * int64(text.size()));
}
BENCHMARK(BM_IXmlReadWrite64k)->Unit(benchmark::kMicrosecond);

#ifdef LUMORA_BENCH_SNDFILE
void BM_SndfileWritefFloat(benchmark::State& state) {
    const std::string name = folder().path + "/sndfile.wav";
    for (auto _ : state) {
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* sound = sf_open(name.c_str(), SFM_WRITE, &info);
        if (!sound) return state.SkipWithError("libsndfile refused to write");
        for (int64 done = 0; done < kFrames; done += kRequest) sf_writef_float(sound, block().data(), kRequest);
        sf_close(sound);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SndfileWritefFloat)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SndfileHeaderParse(benchmark::State& state) {
    const auto& names = smallFiles();
    for (auto _ : state) {
        for (const std::string& name : names) {
            SF_INFO info{};
            SNDFILE* sound = sf_open(name.c_str(), SFM_READ, &info);
            if (!sound) continue;
            SF_BROADCAST_INFO broadcast{};
            sf_command(sound, SFC_GET_BROADCAST_INFO, &broadcast, sizeof broadcast);
            benchmark::DoNotOptimize(info.frames);
            sf_close(sound);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSmallFiles);
}
BENCHMARK(BM_SndfileHeaderParse)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
