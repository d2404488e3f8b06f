// Resource archives, read as the file archive layer reads them: the
// directory, then every entry's content (compressed ones through their
// engine), as far as it goes.
#include "base/cmowned.h"
#include "files/fnpath.h"
#include "files/fresourcearchive.h"
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/pzlibengine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// More than any seed holds; bounds what one input can make the reader copy.
constexpr int64 kMaxBytesRead = 1 << 20;

void prepare() {
    static const bool prepared = [] {
        PZlibEngine::registerEngine();
        FResourceArchive::registerResourceArchives();
        FResourceArchive::setAlertsEnabled(false);
        return true;
    }();
    (void)prepared;
}

void readContent(FResourceArchive& archive, FFileArchiveNode* node, int64& budget) {
    FPath path;
    archive.getNodePath(node, path);
    FStream* stream = archive.openStream(&path, FFileSystem::kModeRead, nullptr);
    if (!stream) return;
    archive.getStreamSize(stream);
    char block[4096];
    for (int64 got; budget > 0 && (got = stream->readRaw(block, sizeof block)) > 0;) budget -= got;
    archive.closeStream(stream);
}

void readTree(FResourceArchive& archive, FFileArchiveNode* folder, int64& budget) {
    std::unique_ptr<CmIterator> children(folder->getChildren().newIterator());
    while (!children->isDone()) {
        auto* node = static_cast<FFileArchiveNode*>(children->next());
        if (node->isFolder())
            readTree(archive, node, budget);
        else
            readContent(archive, node, budget);
    }
}

// Builds an archive of a folder holding files and a sub-folder, with and
// without compression, through a scratch folder.
std::string buildArchive(int16 flags) {
    char scratch[] = "/tmp/lumora-fuzz-XXXXXX";
    if (!mkdtemp(scratch)) return {};
    const std::filesystem::path root(scratch);
    std::filesystem::create_directories(root / "source" / "Sub");
    std::ofstream(root / "source" / "Readme.txt") << "A resource archive holds files and folders.\n";
    std::ofstream(root / "source" / "Sub" / "data.xml") << std::string(2000, 'x') << "<end/>";
    std::string bytes;
    {
        FNPath file((root / "seed.orf").c_str(), FPath::kFile);
        FNPath folder((root / "source").c_str(), FPath::kFolder);
        CmOwned<FResourceArchive> archive(new FResourceArchive(&file));
        archive->createFromFolder(&folder, flags, nullptr, nullptr);
        archive->close();
        std::ifstream in(root / "seed.orf", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(root);
    return bytes;
}

}  // namespace

LUMORA_FUZZ_SEEDS(resource_archive) {
    prepare();
    return {buildArchive(FResourceArchive::kRecursive),
            buildArchive(FResourceArchive::kRecursive | FResourceArchive::kCompress)};
}

LUMORA_FUZZ_TARGET(resource_archive) {
    prepare();
    fuzz::InputStream input(data, size);
    CmOwned<FResourceArchive> archive(new FResourceArchive(&input.get()));
    if (!archive->open()) return 0;
    int64 budget = kMaxBytesRead;
    if (FFileArchiveNode* root = archive->getRoot()) readTree(*archive, root, budget);
    archive->close();
    return 0;
}
