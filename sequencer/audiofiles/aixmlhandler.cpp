// AIXmlHandler: the element tree, its reader and writer, and the translation
// table between iXML elements and attribute keys.
#include "audiofiles/aixmlhandler.h"

#include "audiofiles/audioattributekeys.h"
#include "base/cmrational.h"
#include "base/ilist.h"
#include "media/attributes/pattributes.h"
#include "media/attributes/pattributeslist.h"
#include "storage/fmemorystream.h"
#include "storage/fxmlparser2.h"
#include "storage/hostclasses.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Key = AudioAttributeKey;
using OvMedia::AttributeFlag::kDeleted;
using OvMedia::AttributeFlag::kTransient;

// ---- the tree ----

namespace {

std::pair<std::string_view, std::string_view> splitFirst(std::string_view path) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

bool AIXmlAttributes::isListItem(std::string_view parent, std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> pairs[] = {
        {"TRACK_LIST", "TRACK"}, {"SYNC_POINT_LIST", "SYNC_POINT"}, {"ATTR_LIST", "ATTR"}, {"ITEM_LIST", "ITEM"}};
    for (const auto& [list, item] : pairs)
        if (parent == list && name == item) return true;
    return false;
}

const AIXmlAttributes::Entry* AIXmlAttributes::findPath(std::string_view path) const {
    const auto [first, rest] = splitFirst(path);
    const auto found = entries.find(std::string(first));
    if (found == entries.end()) return nullptr;
    if (rest.empty() && path.find('/') == std::string_view::npos) return &found->second;
    if (found->second.kind != Entry::kNode) return nullptr;
    return found->second.node->findPath(rest);
}

const std::string* AIXmlAttributes::findText(std::string_view path) const {
    const Entry* entry = findPath(path);
    return entry && entry->kind == Entry::kText ? &entry->text : nullptr;
}

const std::vector<std::unique_ptr<AIXmlAttributes>>* AIXmlAttributes::findItems(std::string_view path) const {
    const Entry* entry = findPath(path);
    return entry && entry->kind == Entry::kItems ? &entry->items : nullptr;
}

AIXmlAttributes::Entry& AIXmlAttributes::make(std::string_view path) {
    const auto [first, rest] = splitFirst(path);
    Entry& entry = entries[std::string(first)];
    if (path.find('/') == std::string_view::npos) return entry;
    if (entry.kind != Entry::kNode) {
        entry = Entry{};
        entry.kind = Entry::kNode;
        entry.node = std::make_unique<AIXmlAttributes>();
    }
    return entry.node->make(rest);
}

void AIXmlAttributes::setText(std::string_view path, std::string text) {
    Entry& entry = make(path);
    entry = Entry{};
    entry.text = std::move(text);
}

void AIXmlAttributes::setItems(std::string_view path, std::vector<std::unique_ptr<AIXmlAttributes>> items) {
    Entry& entry = make(path);
    entry = Entry{};
    entry.kind = Entry::kItems;
    entry.items = std::move(items);
}

void AIXmlAttributes::setNode(std::string_view path, std::unique_ptr<AIXmlAttributes> node) {
    Entry& entry = make(path);
    entry = Entry{};
    entry.kind = Entry::kNode;
    entry.node = std::move(node);
}

void AIXmlAttributes::removePath(std::string_view path) {
    const auto [first, rest] = splitFirst(path);
    const auto found = entries.find(std::string(first));
    if (found == entries.end()) return;
    if (path.find('/') == std::string_view::npos) {
        entries.erase(found);
        return;
    }
    if (found->second.kind != Entry::kNode) return;
    found->second.node->removePath(rest);
    if (found->second.node->empty()) entries.erase(found);
}

void AIXmlAttributes::addText(const std::string& name, std::string text) {
    Entry& entry = entries[name];
    entry = Entry{};
    entry.text = std::move(text);
}

void AIXmlAttributes::addItem(const std::string& name, std::unique_ptr<AIXmlAttributes> item) {
    const auto [found, made] = entries.try_emplace(name);
    if (made) found->second.kind = Entry::kItems;
    if (found->second.kind == Entry::kItems) found->second.items.push_back(std::move(item));
}

void AIXmlAttributes::addChild(const std::string& name, std::unique_ptr<AIXmlAttributes> child) {
    Entry& entry = entries[name];
    entry = Entry{};
    entry.kind = Entry::kNode;
    entry.node = std::move(child);
}

// ---- reading a document ----

namespace {

// Decodes one UTF-8 sequence at text[i]; -1 when invalid.
int32 decodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t at) { return uint8(text[at]); };
    const uint8 lead = byte(i);
    int32 length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + size_t(length) > text.size()) return -1;
    int32 code = length == 1 ? lead : lead & (0x7F >> length);
    for (int32 k = 1; k < length; ++k) {
        if ((byte(i + size_t(k)) & 0xC0) != 0x80) return -1;
        code = code << 6 | (byte(i + size_t(k)) & 0x3F);
    }
    static constexpr int32 smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return -1;
    i += size_t(length);
    return code;
}

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (decodeUtf8(text, i) < 0) return false;
    return true;
}

// Older writers escaped UTF-8 byte by byte ("&#xc3;&#xa9;"), which a parser
// hands over as the characters U+00C3 U+00A9. Text made only of such
// characters whose bytes form valid UTF-8 is taken as those bytes.
std::string joinByteCharacters(const std::string& text) {
    std::string bytes;
    bool high = false;
    for (size_t i = 0; i < text.size();) {
        const int32 code = decodeUtf8(text, i);
        if (code < 0 || code > 0xFF) return text;
        high = high || code >= 0x80;
        bytes.push_back(char(code));
    }
    return high && isValidUtf8(bytes) ? bytes : text;
}

class TreeReader : public Orvanta::INewXmlHandler {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }

    void startElement(Orvanta::INewXmlParser* parser, const char* name, const char**) override {
        if (failed) return;
        if (int32(frames.size()) >= AIXmlHandler::kMaxDepth || (frames.empty() && std::strcmp(name, "BWFXML") != 0)) {
            failed = true;
            parser->stop();
            return;
        }
        if (!frames.empty() && !frames.back().node) frames.back().node = std::make_unique<AIXmlAttributes>();
        frames.push_back(Frame{name, {}, nullptr});
    }

    void endElement(Orvanta::INewXmlParser*, const char*) override {
        if (failed || frames.empty()) return;
        Frame frame = std::move(frames.back());
        frames.pop_back();
        if (frames.empty()) {
            result = frame.node ? std::move(frame.node) : std::make_unique<AIXmlAttributes>();
            return;
        }
        Frame& parent = frames.back();
        if (frame.node) {
            if (AIXmlAttributes::isListItem(parent.name, frame.name)) {
                parent.node->addItem(frame.name, std::move(frame.node));
            } else {
                parent.node->addChild(frame.name, std::move(frame.node));
            }
        } else if (frame.text.find_first_not_of(" \t\r\n") != std::string::npos) {
            parent.node->addText(frame.name, joinByteCharacters(frame.text));
        }
    }

    void characterData(Orvanta::INewXmlParser*, const char* text, int32 length) override {
        if (failed || frames.empty() || length <= 0) return;
        // Whitespace counts only as part of a text: a parser hands "a &amp; b"
        // over in pieces, one of them a lone blank.
        frames.back().text.append(text, size_t(length));
    }

    void comment(Orvanta::INewXmlParser*, const char*) override {}

    std::unique_ptr<AIXmlAttributes> take() { return failed ? nullptr : std::move(result); }

private:
    struct Frame {
        std::string name;
        std::string text;
        std::unique_ptr<AIXmlAttributes> node;
    };

    std::vector<Frame> frames;
    std::unique_ptr<AIXmlAttributes> result;
    bool failed = false;
};

}  // namespace

std::unique_ptr<AIXmlAttributes> AIXmlHandler::parse(FStream& stream) {
    TreeReader reader;
    auto* parser = new FXmlParser2(&reader, nullptr);
    const bool parsed = parser->parse(&stream);
    parser->release();
    return parsed ? reader.take() : nullptr;
}

// ---- writing a document ----

namespace {

void escapeInto(std::string& out, const std::string& text) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out.push_back(c);
        }
    }
}

void formatNode(std::string& out, const AIXmlAttributes& node, int32 level) {
    const std::string indent(size_t(level), '\t');
    const auto open = [&](const std::string& name) { out += indent + "<" + name + ">\r\n"; };
    const auto close = [&](const std::string& name) { out += indent + "</" + name + ">\r\n"; };
    for (const auto& [name, entry] : node.getEntries()) {
        switch (entry.kind) {
            case AIXmlAttributes::Entry::kText:
                out += indent + "<" + name + ">";
                escapeInto(out, entry.text);
                out += "</" + name + ">\r\n";
                break;
            case AIXmlAttributes::Entry::kNode:
                open(name);
                formatNode(out, *entry.node, level + 1);
                close(name);
                break;
            case AIXmlAttributes::Entry::kItems:
                for (const auto& item : entry.items) {
                    open(name);
                    formatNode(out, *item, level + 1);
                    close(name);
                }
                break;
        }
    }
}

}  // namespace

std::string AIXmlHandler::format(const AIXmlAttributes& root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BWFXML>\r\n";
    formatNode(out, root, 1);
    out += "</BWFXML>\r\n";
    return out;
}

// ---- the translation ----

namespace {

enum class Kind { kInteger, kLow, kHigh, kFrameRate, kText, kDate, kTime, kTrackList, kTrackCount, kPrivate };

struct Row {
    const char* path;
    bool marked;
    const char* key;
    Kind kind;
};

constexpr Row kRows[] = {
    {"NOTE", false, Key::kNotes, Kind::kText},
    {"SCENE", false, "AudioScene", Kind::kText},
    {"TAKE", false, "AudioTake", Kind::kText},
    {"TAPE", false, "AudioReel", Kind::kText},
    {"NOTE", false, Key::kNotes, Kind::kText},
    {"USER", false, "AudioIXMLUser", Kind::kText},
    {"TRACK_LIST/TRACK", true, Key::kChannelList, Kind::kTrackList},
    {"PROJECT", false, Key::kProjectName, Kind::kText},
    {"SPEED/MASTER_SPEED", false, "MediaFrameRate", Kind::kFrameRate},
    {"TRACK_LIST/TRACK_COUNT", true, Key::kChannels, Kind::kTrackCount},
    {"BEXT/BWF_DESCRIPTION", false, Key::kBWFDescription, Kind::kText},
    {"BEXT/BWF_ORIGINATOR", false, Key::kAuthor, Kind::kText},
    {"BEXT/BWF_ORIGINATOR_REFERENCE", true, Key::kBWFOrigRef, Kind::kText},
    {"BEXT/BWF_ORIGINATION_DATE", true, Key::kRecordDate, Kind::kDate},
    {"BEXT/BWF_ORIGINATION_TIME", true, Key::kRecordDate, Kind::kTime},
    {"BEXT/BWF_TIME_REFERENCE_LOW", false, Key::kOriginTimeSamples, Kind::kLow},
    {"BEXT/BWF_TIME_REFERENCE_HIGH", false, Key::kOriginTimeSamples, Kind::kHigh},
    {"BEXT/BWF_UMID", true, Key::kMUID, Kind::kText},
    {"BEXT/BWF_CODING_HISTORY", true, Key::kBWFCodingHistory, Kind::kText},
    {"ORVANTA/ATTR_LIST/ATTR", false, nullptr, Kind::kPrivate},
};

constexpr const char* kExcludedKeys[] = {"AudioSampleSize", "AudioSampleRate", "AudioBitRate", "AudioCompressionFactor",
                                         "AudioOriginTime", "MediaType",       "FileSize",     "FileName",
                                         "FileDCreated",    "FileDModified",   "FilePath",     "FileType"};

struct ChannelFunction {
    const char* name;
    int32 type;
};

constexpr int32 kOtherChannel = 2147483647;

constexpr ChannelFunction kChannelFunctions[] = {
    {"M-MID_SIDE", -1},     {"S-MID_SIDE", -2},     {"X-X_Y", -1},          {"Y-X_Y", -2},
    {"L-MIX", 1},           {"R-MIX", 2},           {"MIX", 0},             {"LEFT", 1},
    {"RIGHT", 2},           {"L-LCRS", 1},          {"C-LCRS", 3},          {"R-LCRS", 2},
    {"S-LCRS", 9},          {"L-5.1", 1},           {"C-5.1", 3},           {"R-5.1", 2},
    {"Ls-5.1", 5},          {"Rs-5.1", 6},          {"LFE-5.1", 4},         {"L-7.1", 1},
    {"Lc-7.1", 7},          {"C-7.1", 3},           {"Rc-7.1", 8},          {"R-7.1", 2},
    {"Ls-7.1", 5},          {"Rs-7.1", 6},          {"LFE-7.1", 4},         {"L-GENERIC", 1},
    {"R-GENERIC", 2},       {"C-GENERIC", 3},       {"LFE-GENERIC", 4},     {"Ls-GENERIC", 5},
    {"Rs-GENERIC", 6},      {"Lc-GENERIC", 7},      {"Rc-GENERIC", 8},      {"Cs-GENERIC", 9},
    {"Sl-GENERIC", 10},     {"Sr-GENERIC", 11},     {"Tm-GENERIC", 12},     {"Tfl-GENERIC", 13},
    {"Tfc-GENERIC", 14},    {"Tfr-GENERIC", 15},    {"Trl-GENERIC", 16},    {"Trc-GENERIC", 17},
    {"Trr-GENERIC", 18},    {"LFE2-GENERIC", 19},   {"W-SOUNDFIELD", kOtherChannel},
    {"X-SOUNDFIELD", kOtherChannel}, {"Y-SOUNDFIELD", kOtherChannel}, {"Z-SOUNDFIELD", kOtherChannel},
};

bool parseInt64(const std::string& text, int64& value) {
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE) return false;
    value = parsed;
    return true;
}

std::string decimal(int64 value) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    return text;
}

// A counted reference to an object value's interface, released at the end.
template <class Interface>
struct Held {
    Interface* pointer = nullptr;
    explicit Held(Orvanta::FUnknown* object) {
        if (object) object->queryInterface(Interface::iid.toTUID(), reinterpret_cast<void**>(&pointer));
    }
    ~Held() {
        if (pointer) pointer->release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Interface* operator->() const { return pointer; }
    explicit operator bool() const { return pointer != nullptr; }
};

Orvanta::FUnknown* objectOf(OvMedia::IAttributes& set, const char* key) {
    FVariantValue value;
    if (set.get(key, value) != kResultOk || value.kind() != FVariantValue::kObject) return nullptr;
    return value.object;  // the set keeps its own reference
}

bool canStore(OvMedia::IAttributes& set, const char* key) {
    int32 flags = 0;
    return !set.has(key) || (set.getFlags(key, flags) == kResultOk && (flags & kTransient));
}

void storeInt(OvMedia::IAttributes& set, const char* key, int64 number, int32 flags) {
    FVariantValue value;
    value.setInt(number);
    set.set(key, value, flags);
}

void storeFloat(OvMedia::IAttributes& set, const char* key, double number, int32 flags) {
    FVariantValue value;
    value.setFloat(number);
    set.set(key, value, flags);
}

void storeText(OvMedia::IAttributes& set, const char* key, const std::string& text, int32 flags) {
    FVariantValue value;
    value.setString(text.c_str(), true);
    set.set(key, value, flags);
}

void storeObject(OvMedia::IAttributes& set, const char* key, Orvanta::FUnknown* object, int32 flags) {
    FVariantValue value;
    value.setObject(object, true);
    set.set(key, value, flags);
}

std::string textOf(OvMedia::IAttributes& set, const char* key) {
    FVariantValue value;
    if (set.get(key, value) != kResultOk || value.kind() != FVariantValue::kString || !value.string) return {};
    return value.string;
}

// "AudioRecordDate" is kept as "YYYY-MM-DD hh:mm:ss".
struct DateTime {
    int year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
    void readFrom(const std::string& text) {
        std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hours, &minutes, &seconds);
    }
    std::string text() const {
        char out[80];
        std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hours, minutes, seconds);
        return out;
    }
};

// ---- the private section ----

void readPrivateItems(OvMedia::IAttributes& set, const std::vector<std::unique_ptr<AIXmlAttributes>>& items);

OvMedia::PAttributesList* readItemList(const std::vector<std::unique_ptr<AIXmlAttributes>>& items) {
    auto* list = new OvMedia::PAttributesList;
    for (const auto& item : items) {
        auto* member = new OvMedia::PAttributes;
        if (const auto* attrs = item->findItems("ATTR_LIST/ATTR")) readPrivateItems(*member, *attrs);
        list->add(static_cast<OvMedia::IAttributes*>(member));
        member->release();
    }
    return list;
}

void readPrivateItem(OvMedia::IAttributes& set, const AIXmlAttributes& attr) {
    const std::string* type = attr.findText("TYPE");
    if (!type) return;
    if (*type == "list") {
        if (const auto* inner = attr.findItems("ATTR_LIST/ATTR")) readPrivateItems(set, *inner);
    }
    const std::string* name = attr.findText("NAME");
    if (!name || !canStore(set, name->c_str())) return;
    int64 flags = 0;
    if (const std::string* text = attr.findText("FLAGS")) parseInt64(*text, flags);
    const int32 storedFlags = int32(flags);
    const std::string* valueText = attr.findText("VALUE");
    int64 number = 0;
    if (*type == "int") {
        if (valueText && parseInt64(*valueText, number)) storeInt(set, name->c_str(), number, storedFlags);
    } else if (*type == "float") {
        char* end = nullptr;
        const double parsed = valueText ? std::strtod(valueText->c_str(), &end) : 0;
        if (valueText && end != valueText->c_str()) storeFloat(set, name->c_str(), parsed, storedFlags);
    } else if (*type == "string") {
        storeText(set, name->c_str(), valueText ? *valueText : std::string(), storedFlags);
    } else if (*type == "rational") {
        int64 numerator = 0, denominator = 0;
        const std::string* top = attr.findText("NUMERATOR");
        const std::string* bottom = attr.findText("DENOMINATOR");
        if (top && bottom && parseInt64(*top, numerator) && parseInt64(*bottom, denominator))
            storeObject(set, name->c_str(), new CmRational(numerator, denominator), storedFlags);
    } else if (*type == "list") {
        if (const auto* items = attr.findItems("ITEM_LIST/ITEM"))
            storeObject(set, name->c_str(), static_cast<Orvanta::IList*>(readItemList(*items)), storedFlags);
    }
}

void readPrivateItems(OvMedia::IAttributes& set, const std::vector<std::unique_ptr<AIXmlAttributes>>& items) {
    for (const auto& item : items) readPrivateItem(set, *item);
}

std::unique_ptr<AIXmlAttributes> privateItem(const char* type, const char* name, int32 flags) {
    auto attr = std::make_unique<AIXmlAttributes>();
    attr->setText("TYPE", type);
    attr->setText("NAME", name);
    attr->setText("FLAGS", decimal(flags));
    return attr;
}

std::unique_ptr<AIXmlAttributes> writePrivateItem(const char* key, int32 flags, const FVariantValue& value, int32 depth);

void writePrivateList(AIXmlAttributes& attr, Orvanta::IList& list, int32 depth) {
    std::vector<std::unique_ptr<AIXmlAttributes>> items;
    for (int32 n = 0; n < list.count(); ++n) {
        Held<OvMedia::IAttributes> member(list.at(n));
        if (!member) continue;
        char name[32];
        std::snprintf(name, sizeof name, "item%d", n);
        auto item = privateItem("list", name, 0);
        std::vector<std::unique_ptr<AIXmlAttributes>> attrs;
        char key[256];
        for (int32 i = 0; i < member->count(); ++i) {
            int32 entryFlags = 0;
            FVariantValue entryValue;
            if (member->getEntry(i, key, sizeof key, entryFlags, entryValue) != kResultOk || (entryFlags & kDeleted))
                continue;
            if (auto written = writePrivateItem(key, entryFlags, entryValue, depth + 1)) attrs.push_back(std::move(written));
        }
        if (!attrs.empty()) item->setItems("ATTR_LIST/ATTR", std::move(attrs));
        items.push_back(std::move(item));
    }
    attr.setItems("ITEM_LIST/ITEM", std::move(items));
}

std::unique_ptr<AIXmlAttributes> writePrivateItem(const char* key, int32 flags, const FVariantValue& value, int32 depth) {
    char number[64];
    switch (value.kind()) {
        case FVariantValue::kInteger: {
            auto attr = privateItem("int", key, flags);
            attr->setText("VALUE", decimal(value.intValue));
            return attr;
        }
        case FVariantValue::kFloat: {
            auto attr = privateItem("float", key, flags);
            std::snprintf(number, sizeof number, "%f", value.floatValue);
            attr->setText("VALUE", number);
            return attr;
        }
        case FVariantValue::kString: {
            auto attr = privateItem("string", key, flags);
            attr->setText("VALUE", value.string ? value.string : "");
            return attr;
        }
        case FVariantValue::kObject: {
            if (CmObject* object = cmObjectCast(value.object, "CmRational")) {
                auto* rational = static_cast<CmRational*>(object);
                auto attr = privateItem("rational", key, flags);
                attr->setText("NUMERATOR", decimal(rational->getNumerator()));
                attr->setText("DENOMINATOR", decimal(rational->getDenominator()));
                return attr;
            }
            Held<Orvanta::IList> list(value.object);
            // Each level of lists nests four elements deeper; stay inside what a reader accepts.
            if (!list || list->count() < 1 || 4 * depth + 9 > AIXmlHandler::kMaxDepth) return nullptr;
            auto attr = privateItem("list", key, flags);
            writePrivateList(*attr, *list.pointer, depth);
            return attr;
        }
        default:
            return nullptr;
    }
}

// ---- track list ----

OvMedia::PAttributesList* readTrackList(const std::vector<std::unique_ptr<AIXmlAttributes>>& tracks) {
    auto* list = new OvMedia::PAttributesList;
    for (const auto& track : tracks) {
        auto* channel = new OvMedia::PAttributes;
        int64 index = 0;
        if (const std::string* text = track->findText("CHANNEL_INDEX")) parseInt64(*text, index);
        channel->setInt("ChannelTrackNumber", index, 0);
        const std::string* name = track->findText("NAME");
        channel->setString("ChannelTrackName", name ? name->c_str() : "", 0);
        if (const std::string* function = track->findText("FUNCTION"); function && !function->empty()) {
            int32 type = kOtherChannel;
            for (const auto& row : kChannelFunctions) {
                if (strcasecmp(row.name, function->c_str()) == 0) {
                    type = row.type;
                    break;
                }
            }
            channel->setInt(Key::kChannelType, type, 0);
        }
        list->add(static_cast<OvMedia::IAttributes*>(channel));
        channel->release();
    }
    return list;
}

// The channel list when it holds exactly "AudioChannels" channels.
Orvanta::FUnknown* matchingChannelList(OvMedia::IAttributes& set) {
    FVariantValue channels;
    Orvanta::FUnknown* object = objectOf(set, Key::kChannelList);
    Held<Orvanta::IList> list(object);
    if (!list || set.get(Key::kChannels, channels) != kResultOk || channels.kind() != FVariantValue::kInteger ||
        channels.intValue != list->count())
        return nullptr;
    return object;
}

std::vector<std::unique_ptr<AIXmlAttributes>> writeTrackList(Orvanta::IList& list) {
    std::vector<std::unique_ptr<AIXmlAttributes>> tracks;
    const int32 n = list.count();
    for (int32 i = 0; i < n; ++i) {
        auto track = std::make_unique<AIXmlAttributes>();
        Held<OvMedia::IAttributes> channel(list.at(i));
        FVariantValue value;
        if (channel && channel->get(Key::kChannelType, value) == kResultOk && value.kind() == FVariantValue::kInteger) {
            for (const auto& row : kChannelFunctions) {
                if (row.type == value.intValue) {
                    track->setText("FUNCTION", row.name);
                    break;
                }
            }
        }
        if (n > 1) track->setText("INTERLEAVE_INDEX", decimal(i + 1));
        if (channel && channel->get("ChannelTrackNumber", value) == kResultOk && value.kind() == FVariantValue::kInteger) {
            track->setText("CHANNEL_INDEX", decimal(value.intValue));
        } else if (n > 1) {
            track->setText("CHANNEL_INDEX", decimal(i + 1));
        }
        if (channel && channel->get("ChannelTrackName", value) == kResultOk && value.kind() == FVariantValue::kString &&
            value.string)
            track->setText("NAME", value.string);
        tracks.push_back(std::move(track));
    }
    return tracks;
}

// The text of a frame rate, "30000/1001" for the usual ones.
std::string frameRateText(double rate) {
    static constexpr struct {
        float rate;
        const char* text;
    } kKnown[] = {{30.0f, "30/1"},         {29.97f, "30000/1001"}, {24.0f, "24/1"},       {25.0f, "25/1"},
                  {23.976f, "24000/1001"}, {24.976f, "25000/1001"}, {59.94f, "60000/1001"}, {60.0f, "60/1"}};
    const float single = float(rate);
    for (const auto& known : kKnown)
        if (std::fabs(single - known.rate) <= 0.001f) return known.text;
    const double scaled = double(single) * 10000.0 + 0.5;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 2.1e9) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%d/10000", int32(scaled));
    return text;
}

}  // namespace

// ---- the handler ----

namespace {
FDeferredRegistrar hostClass(&AIXmlHandler::registerHostClass);
}

void AIXmlHandler::registerHostClass() {
    FHostClasses::registerClass(OvMedia::IXmlHandler::iid.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<OvMedia::IXmlHandler*>(new AIXmlHandler(nullptr));
    });
}

AIXmlHandler::AIXmlHandler(OvMedia::PAttributes* attributes) : attributes(attributes) {
    if (attributes) attributes->addRef();
}

AIXmlHandler::~AIXmlHandler() {
    if (attributes) attributes->release();
}

tresult AIXmlHandler::queryInterface(const Orvanta::TUID id, void** obj) {
    if (OvMedia::IXmlHandler::iid.matches(id)) {
        addRef();
        *obj = static_cast<OvMedia::IXmlHandler*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

bool AIXmlHandler::read(FStream& stream) {
    if (!attributes) return false;
    const std::unique_ptr<AIXmlAttributes> root = parse(stream);
    if (!root) return false;
    applyRows(*root);
    return true;
}

void AIXmlHandler::applyRows(const AIXmlAttributes& root) {
    OvMedia::PAttributes& set = *attributes;
    for (const Row& row : kRows) {
        const AIXmlAttributes::Entry* entry = root.findPath(row.path);
        if (!entry) continue;
        if (row.kind == Kind::kPrivate) {
            if (entry->kind == AIXmlAttributes::Entry::kItems) readPrivateItems(set, entry->items);
            continue;
        }
        const int32 flags = row.marked ? 2 : 0;
        int32 oldFlags = 0;
        const bool transient = set.getFlags(row.key, oldFlags) == kResultOk && (oldFlags & kTransient);
        if (!canStore(set, row.key)) continue;
        if (row.kind == Kind::kTrackList) {
            if (entry->kind == AIXmlAttributes::Entry::kItems && !entry->items.empty())
                storeObject(set, row.key, static_cast<Orvanta::IList*>(readTrackList(entry->items)), flags);
            continue;
        }
        if (entry->kind != AIXmlAttributes::Entry::kText) continue;
        const std::string& text = entry->text;
        int64 number = 0;
        switch (row.kind) {
            case Kind::kText:
                storeText(set, row.key, text, flags);
                break;
            case Kind::kInteger:
            case Kind::kTrackCount:
                if (parseInt64(text, number)) storeInt(set, row.key, number, flags);
                break;
            case Kind::kLow:
            case Kind::kHigh: {
                if (!parseInt64(text, number)) break;
                int64 old = 0;
                set.getInt(row.key, old);
                const uint64 half = uint64(number) & 0xFFFFFFFFu;
                const uint64 combined = row.kind == Kind::kLow ? (uint64(old) & ~uint64(0xFFFFFFFFu)) | half
                                                               : (uint64(old) & 0xFFFFFFFFu) | half << 32;
                storeInt(set, row.key, int64(combined), transient ? flags : kTransient);
                break;
            }
            case Kind::kFrameRate: {
                int numerator = 0, denominator = 0;
                if (std::sscanf(text.c_str(), "%d/%d", &numerator, &denominator) == 2 && denominator != 0)
                    storeFloat(set, row.key, double(numerator) / double(denominator), flags);
                break;
            }
            case Kind::kDate:
            case Kind::kTime: {
                DateTime stamp;
                stamp.readFrom(textOf(set, row.key));
                const bool date = row.kind == Kind::kDate;
                const int got = date ? std::sscanf(text.c_str(), "%d-%d-%d", &stamp.year, &stamp.month, &stamp.day)
                                     : std::sscanf(text.c_str(), "%d:%d:%d", &stamp.hours, &stamp.minutes, &stamp.seconds);
                if (got == 3) storeText(set, row.key, stamp.text(), flags);
                break;
            }
            default:
                break;
        }
    }
    double rate = 0;
    int64 samples = 0;
    if (set.getInt(Key::kOriginTimeSamples, samples) && set.getFloat(Key::kSampleRate, rate) && rate > 0) {
        set.remove(Key::kOriginTimeSamples);
        set.setFloat(Key::kOriginTime, double(samples) / rate, 0);
    }
}

void AIXmlHandler::mergeAttributes(AIXmlAttributes& root) {
    OvMedia::PAttributes& set = *attributes;
    root.removePath("ORVANTA");
    std::vector<std::unique_ptr<AIXmlAttributes>> privateItems;
    char key[256];
    for (int32 i = 0; i < set.count(); ++i) {
        int32 flags = 0;
        FVariantValue value;
        if (set.getEntry(i, key, sizeof key, flags, value) != kResultOk || (flags & (1 | kTransient))) continue;
        bool hasRow = false;
        for (const Row& row : kRows) {
            if (!row.key || std::strcmp(row.key, key) != 0) continue;
            hasRow = true;
            if (flags & kDeleted) {
                root.removePath(row.path);
            } else {
                std::string text;
                bool produced = true;
                switch (row.kind) {
                    case Kind::kText:
                        produced = value.kind() == FVariantValue::kString;
                        if (produced) text = value.string ? value.string : "";
                        break;
                    case Kind::kInteger:
                        produced = value.kind() == FVariantValue::kInteger;
                        text = decimal(int32(value.intValue));
                        break;
                    case Kind::kLow:
                    case Kind::kHigh:
                        produced = value.kind() == FVariantValue::kInteger;
                        text = decimal(int64(row.kind == Kind::kLow ? uint64(value.intValue) & 0xFFFFFFFFu
                                                                    : uint64(value.intValue) >> 32));
                        break;
                    case Kind::kFrameRate:
                        produced = value.kind() == FVariantValue::kFloat;
                        if (produced) text = frameRateText(value.floatValue);
                        produced = produced && !text.empty();
                        break;
                    case Kind::kDate:
                    case Kind::kTime: {
                        produced = value.kind() == FVariantValue::kString && value.string;
                        if (!produced) break;
                        DateTime stamp;
                        stamp.readFrom(value.string);
                        char out[64];
                        if (row.kind == Kind::kDate) {
                            std::snprintf(out, sizeof out, "%d-%02d-%02d", stamp.year, stamp.month, stamp.day);
                        } else {
                            std::snprintf(out, sizeof out, "%02d:%02d:%02d", stamp.hours, stamp.minutes, stamp.seconds);
                        }
                        text = out;
                        break;
                    }
                    case Kind::kTrackCount:
                        produced = value.kind() == FVariantValue::kInteger && matchingChannelList(set);
                        text = decimal(value.intValue);
                        break;
                    case Kind::kTrackList: {
                        Held<Orvanta::IList> list(matchingChannelList(set));
                        if (list) {
                            root.setItems(row.path, writeTrackList(*list.pointer));
                            continue;
                        }
                        produced = false;
                        break;
                    }
                    default:
                        break;
                }
                if (produced) {
                    root.setText(row.path, std::move(text));
                } else {
                    root.removePath(row.path);
                }
            }
            // A key met by a text, integer or frame-rate row uses only that first row.
            if (row.kind == Kind::kText || row.kind == Kind::kInteger || row.kind == Kind::kFrameRate) break;
        }
        if (hasRow || (flags & kDeleted)) continue;
        bool excluded = false;
        for (const char* skipped : kExcludedKeys) excluded = excluded || std::strcmp(skipped, key) == 0;
        if (excluded) continue;
        if (auto item = writePrivateItem(key, flags, value, 0)) privateItems.push_back(std::move(item));
    }
    if (!privateItems.empty()) root.setItems("ORVANTA/ATTR_LIST/ATTR", std::move(privateItems));
}

FMemoryStream* AIXmlHandler::write(FStream* existing) {
    if (!attributes) return nullptr;
    std::unique_ptr<AIXmlAttributes> root = existing ? parse(*existing) : nullptr;
    if (!root) root = std::make_unique<AIXmlAttributes>();
    double origin = 0, rate = 0;
    if (attributes->getFloat(Key::kOriginTime, origin) && attributes->getFloat(Key::kSampleRate, rate) &&
        std::isfinite(origin * rate) && std::fabs(origin * rate) < 9.2e18)
        attributes->setInt(Key::kOriginTimeSamples, int64(origin * rate), 0);
    mergeAttributes(*root);
    attributes->remove(Key::kOriginTimeSamples);
    std::string text = format(*root);
    if (text.size() & 1) text.push_back(' ');
    auto* stream = new FMemoryStream;
    stream->writeRaw(text.data(), int64(text.size()));
    stream->rewind();
    return stream;
}

tresult AIXmlHandler::readChunk(const void* data, int64 length, OvMedia::IAttributes* set) {
    auto* list = set ? dynamic_cast<OvMedia::PAttributes*>(set) : nullptr;
    if (!list || !data || length <= 0 || length > INT32_MAX) return 1;
    AIXmlHandler reader(list);
    FMemoryStream stream(const_cast<void*>(data), int32(length));
    return reader.read(stream) ? 0 : 1;
}

tresult AIXmlHandler::writeChunk(void** data, int64* length, OvMedia::IAttributes* set) {
    if (!data || !length) return 2;
    auto* list = set ? dynamic_cast<OvMedia::PAttributes*>(set) : nullptr;
    if (!list) return 1;
    AIXmlHandler writer(list);
    FMemoryStream* made = nullptr;
    if (*data && *length > 0 && *length <= INT32_MAX) {
        FMemoryStream old(*data, int32(*length));
        made = writer.write(&old);
    } else {
        made = writer.write(nullptr);
    }
    if (!made) return 1;
    void* block = std::malloc(size_t(made->getSize()));
    if (!block) {
        made->release();
        *data = nullptr;
        return 6;
    }
    std::memcpy(block, made->getData(), size_t(made->getSize()));
    *data = block;
    *length = made->getSize();
    made->release();
    return 0;
}
