/*
 * Loads the panel model list, the controller brand and model lists and one controller's device
 * table from files in the model folder. Results go into LxTypeCore's fields and into the shared
 * ProjectState. Each loader gathers ModelWarnings instead of stopping, clamping counts and
 * replacing values that later code could not use. MachineIds and MachineNames hold every model
 * brand after brand, and BrandModelCounts tells how many belong to each brand, so the lookups find
 * positions by summing counts. LoadDeviceTable must install a parsed table before the default
 * addresses are formatted, because the codec reads the loaded table.
 */
#include "app/model/lxtypecore.h"

#include "app/model/projectstate.h"
#include "platform/fileio.h"
#include "platform/inifile.h"

#include <algorithm>

namespace kes {

// Gives the text name of a warning code, for reports.
const char* ModelErrorName(ModelError code)
{
    switch (code) {
    case ModelError::FileMissing:
        return "FileMissing";
    case ModelError::BadValue:
        return "BadValue";
    case ModelError::MissingEntry:
        return "MissingEntry";
    case ModelError::Inconsistent:
        return "Inconsistent";
    case ModelError::TableDamaged:
        return "TableDamaged";
    case ModelError::Unreadable:
        return "Unreadable";
    }
    // Reached only for a value that none of the cases names, such as an integer cast to
    // ModelError.
    return "?";
}

LxTypeCore::LxTypeCore(ProjectState& state) : state_(state) {}

LxTypeCore::~LxTypeCore() = default;

std::string LxTypeCore::ModelDir() const { return state_.AppDir + "HMI/"; }

namespace {

constexpr int kMaxPanelModels = 16; // the project file keeps four bits of the index
// Monochrome panels of this kind are at most 320 x 240; the page window's picture is the
// panel at up to 16 times its size, so a side is bounded well below what memory allows.
constexpr int kMaxPanelSide = 480;
// Bounds each grid side to 1..16 in LoadModelData.
constexpr int kMaxGrid = 16;
// Machine ids are one byte: no list holds more models, nor more brands than models.
constexpr int kMaxMachines = 256;

// "[section] key=value", as the file has it.
std::string Entry(const std::string& section, const std::string& key, const std::string& value)
{
    // Used as the detail text of warnings, so a report shows the entry as the file writes it.
    return "[" + section + "] " + key + "=" + value;
}

// Reads an integer key and reports a value that is present but no number.
int ReadInt(const TIniFile& ini, const std::string& section, const std::string& key, int def, ModelWarnings& w,
            bool required)
{
    // A missing key is reported only when the caller requires it; the default comes back either
    // way.
    if (!ini.ValueExists(section, key)) {
        if (required)
            w.push_back({ModelError::MissingEntry, ini.FileName(), 0, "[" + section + "] " + key, {}});
        return def;
    }
    int v = def;
    // A key that is present but not a number gives the default, not a partly parsed value, and the
    // raw text is reported.
    if (!ParseIniInteger(ini.ReadString(section, key, ""), v)) {
        w.push_back(
            {ModelError::BadValue, ini.FileName(), 0, Entry(section, key, ini.ReadString(section, key, "")), {}});
        return def;
    }
    return v;
}

std::string ReadStr(const TIniFile& ini, const std::string& section, const std::string& key, const std::string& def,
                    ModelWarnings& w)
{
    // Unlike ReadInt, a missing string key is always reported.
    if (!ini.ValueExists(section, key))
        w.push_back({ModelError::MissingEntry, ini.FileName(), 0, "[" + section + "] " + key, {}});
    return ini.ReadString(section, key, def);
}

// A model file that is missing, or there and not read (Loaded() false either way).
void NoteUnread(const TIniFile& ini, ModelWarnings& w)
{
    // A loaded file gives no warning; otherwise LoadError separates a file that is absent from one
    // that is there but failed to read.
    if (ini.Loaded())
        return;
    if (!ini.LoadError().Failed())
        w.push_back({ModelError::FileMissing, ini.FileName(), 0, {}, {}});
    else
        w.push_back({ModelError::Unreadable, ini.FileName(), 0, {}, ini.LoadError()});
}

// A value past 0..255: its low 8 bits are used.
std::uint8_t LowByte(int v, const TIniFile& ini, const std::string& section, const std::string& key, ModelWarnings& w)
{
    // The value is reported and then truncated: 300 gives 44, and -1 gives 255.
    if (v < 0 || v > 255)
        w.push_back({ModelError::BadValue, ini.FileName(), 0, Entry(section, key, std::to_string(v)), {}});
    return static_cast<std::uint8_t>(v);
}

} // namespace

// An unread file leaves every list from the last load in place. A read file first resets the panel
// size and clears all four lists.
ModelWarnings LxTypeCore::LoadMachineList()
{
    ModelWarnings w;
    const std::string path = ModelDir() + "MachineList2.hmi";
    const TIniFile ini(path);
    if (!ini.Loaded()) {
        NoteUnread(ini, w);
        return w;
    }
    PanelWidth = 128;
    PanelHeight = 64;
    LengthSelectsAccess = false;
    MachineIds.clear();
    BrandModelCounts.clear();
    MachineNames.clear();
    BrandNames.clear();

    const std::string head = "FactoryType";
    const int totalMachine = ReadInt(ini, head, "TotalMachine", 0, w, true);
    int totalFactory = ReadInt(ini, head, "TotalFactory", 0, w, true);
    // Out-of-range counts are clamped: 300 becomes 256, and -3 becomes 0.
    if (totalFactory < 0 || totalFactory > kMaxMachines) {
        w.push_back({ModelError::BadValue, path, 0, Entry(head, "TotalFactory", std::to_string(totalFactory)), {}});
        totalFactory = std::clamp(totalFactory, 0, kMaxMachines);
    }
    for (int i = 0; i < totalFactory; ++i)
        BrandNames.push_back(ReadStr(ini, head, "F" + std::to_string(i), "", w));
    // Each brand name read from F<i> is also the name of that brand's section.
    for (const std::string& brand : BrandNames) {
        if (!ini.SectionExists(brand))
            w.push_back({ModelError::MissingEntry, path, 0, "[" + brand + "]", {}});
        const std::uint8_t count =
            LowByte(ReadInt(ini, brand, "TotalOption", 0, w, false), ini, brand, "TotalOption", w);
        // No more than kMaxMachines models in all.
        const int room = kMaxMachines - static_cast<int>(MachineIds.size());
        if (count > room)
            w.push_back({ModelError::BadValue, path, 0, Entry(brand, "TotalOption", std::to_string(count)), {}});
        // With 250 ids already read and TotalOption 10, room is 6, so 6 models are read and 6 is
        // stored. The brand's count then stays in step with MachineIds and MachineNames.
        const int taken = std::min<int>(count, room);
        BrandModelCounts.push_back(static_cast<std::uint8_t>(taken));
        for (int j = 0; j < taken; ++j) {
            const std::string n = std::to_string(j);
            // A missing id is reported and reads as 0; an id past one byte keeps its low byte.
            const int id = ReadInt(ini, brand, "OptionID_" + n, 0, w, true);
            MachineIds.push_back(LowByte(id, ini, brand, "OptionID_" + n, w));
            MachineNames.push_back(ReadStr(ini, brand, "Option_" + n, "", w));
        }
    }
    // The lists hold one id per model read, whatever TotalMachine claims.
    if (totalMachine != static_cast<int>(MachineIds.size()))
        w.push_back({ModelError::Inconsistent, path, 0, Entry(head, "TotalMachine", std::to_string(totalMachine)), {}});
    return w;
}

ModelWarnings LxTypeCore::LoadModelList()
{
    ModelWarnings w;
    const std::string path = ModelDir() + "HMI.hmi";
    const TIniFile ini(path);
    NoteUnread(ini, w);
    // Count is required only when the file loaded, so an absent file gives one FileMissing warning
    // and no MissingEntry. ModelNames then ends up empty.
    int n = ReadInt(ini, "HMI_TYPE", "Count", 0, w, ini.Loaded());
    if (n < 0 || n > kMaxPanelModels) {
        w.push_back({ModelError::BadValue, path, 0, Entry("HMI_TYPE", "Count", std::to_string(n)), {}});
        n = std::clamp(n, 0, kMaxPanelModels);
    }
    ModelNames.clear();
    for (int i = 0; i < n; ++i)
        ModelNames.push_back(ReadStr(ini, "HMI_TYPE", "HMI" + std::to_string(i), "None", w));
    return w;
}

ModelWarnings LxTypeCore::LoadModelData()
{
    ModelWarnings w;
    const std::string path = ModelDir() + "HMI.hmi";
    const TIniFile ini(path);
    NoteUnread(ini, w);
    // A negative index keeps the ModelSection from before.
    if (state_.PanelModelIndex >= 0)
        ModelSection = ReadStr(ini, "HMI_TYPE", "HMI" + std::to_string(state_.PanelModelIndex), "", w);
    const std::string& s = ModelSection;
    // A missing section is reported only when the file loaded, because NoteUnread has already
    // covered an unread file.
    const bool present = ini.SectionExists(s);
    if (ini.Loaded() && !present)
        w.push_back({ModelError::MissingEntry, path, 0, "[" + s + "]", {}});

    // Keys are required only inside a present section, so a missing section does not add one
    // warning per key.
    PanelWidth = ReadInt(ini, s, "Width", 0, w, present);
    PanelHeight = ReadInt(ini, s, "Height", 0, w, present);
    state_.DefaultZoom = ReadInt(ini, s, "Default_PageSize", 0, w, present);
    state_.GridWidth = ReadInt(ini, s, "GridWidth", 0, w, present);
    state_.GridHeight = ReadInt(ini, s, "GridHeight", 0, w, present);
    state_.HasRtc = ini.ReadBool(s, "RTC", true);

    static const char* const keys[12] = {"ObjDataAddr",  "ObjDataAddrEnd", "CommCodeAddr", "CommCodeAddrEnd",
                                         "ObjPageAddr",  "ObjPageEnd",     "StartCanvas",  "EndCanvas",
                                         "MainMenuAddr", "MainMenuEnd",    "ParaAddr",     "ParaEnd"};
    // Parallel to keys: even positions hold an area's start and odd positions its end, and the
    // check below walks them in pairs.
    std::int32_t* const fields[12] = {&state_.ObjDataAddr,     &state_.ObjDataAddrEnd, &state_.CommCodeAddr,
                                      &state_.CommCodeAddrEnd, &state_.ObjPageAddr,    &state_.ObjPageEnd,
                                      &state_.StartCanvas,     &state_.EndCanvas,      &state_.MainMenuAddr,
                                      &state_.MainMenuEnd,     &state_.ParaAddr,       &state_.ParaEnd};
    // With variant 1 and MemType above 0, every memory key gets the "_1" suffix, for example
    // "ObjDataAddr_1".
    const bool second = MemMapVariant == 1 && ReadInt(ini, s, "MemType", 0, w, false) > 0;
    const auto key = [&](int i) { return std::string(keys[i]) + (second ? "_1" : ""); };
    // Only the object data area must be given; an absent area reads as 0 .. 0.
    for (int i = 0; i < 12; ++i)
        *fields[i] = ReadInt(ini, s, key(i), 0, w, present && i < 2);
    // An area's two keys as the file has them.
    const auto area = [&](int i) {
        // Both keys of the pair, e.g. "[s] ObjPageAddr=100, ObjPageEnd=50", as the file holds
        // them.
        return Entry(s, key(i), ini.ReadString(s, key(i), "")) + ", " + key(i + 1) + "=" +
               ini.ReadString(s, key(i + 1), "");
    };

    // Safe values: later code divides by the grid and zoom and sizes pictures by the panel.
    auto replace = [&](std::int32_t& v, int safe, const char* what) {
        // The report quotes the file's raw text, so a missing key shows as empty rather than as
        // the value read.
        w.push_back({ModelError::BadValue, path, 0, Entry(s, what, ini.ReadString(s, what, "")), {}});
        v = safe;
    };
    if (PanelWidth < 1 || PanelWidth > kMaxPanelSide)
        replace(PanelWidth, 128, "Width");
    if (PanelHeight < 1 || PanelHeight > kMaxPanelSide)
        replace(PanelHeight, 64, "Height");
    if (state_.GridWidth < 1 || state_.GridWidth > kMaxGrid)
        replace(state_.GridWidth, 1, "GridWidth");
    if (state_.GridHeight < 1 || state_.GridHeight > kMaxGrid)
        replace(state_.GridHeight, 1, "GridHeight");
    const int z = state_.DefaultZoom;
    // Only the powers of two 1..16 are zoom levels; anything else becomes 4.
    if (z != 1 && z != 2 && z != 4 && z != 8 && z != 16)
        replace(state_.DefaultZoom, 4, "Default_PageSize");
    // An area that is none (or lies past any panel's memory) reads as empty, so that nothing
    // sizes a buffer by it.
    for (int i = 0; i < 12; i += 2)
        if (*fields[i] < 0 || *fields[i + 1] < *fields[i] || *fields[i + 1] > kMaxPanelAddress) {
            // Both ends are zeroed together: start 100 with end 50 becomes 0 .. 0.
            w.push_back({ModelError::BadValue, path, 0, area(i), {}});
            *fields[i] = *fields[i + 1] = 0;
        }
    // The object data area is empty.
    if (state_.ObjDataSize() == 0)
        w.push_back({ModelError::BadValue, path, 0, area(0), {}});
    return w;
}

// With counts {3, 2, 4}, brand 2 starts at 3 + 2 = 5. A brand past the list gives the total model
// count.
int LxTypeCore::BrandFirstIndex(int brand) const
{
    int k = 0;
    for (int b = 0; b < brand && b < static_cast<int>(BrandModelCounts.size()); ++b)
        k += BrandModelCounts[static_cast<std::size_t>(b)];
    return k;
}

// An unknown brand gives an empty list.
std::vector<std::string> LxTypeCore::ModelsOfBrand(int brand) const
{
    std::vector<std::string> r;
    if (brand < 0 || brand >= static_cast<int>(BrandModelCounts.size()))
        return r;
    const int first = BrandFirstIndex(brand);
    // The size check keeps a name list shorter than the counts from being indexed past its end.
    for (int j = 0; j < BrandModelCounts[static_cast<std::size_t>(brand)]; ++j)
        if (first + j < static_cast<int>(MachineNames.size()))
            r.push_back(MachineNames[static_cast<std::size_t>(first + j)]);
    return r;
}

// With counts {3, 2, 4}, brand 1 model 1 is flat index 3 + 1 = 4.
int LxTypeCore::MachineIdOf(int brand, int model) const
{
    if (brand < 0 || brand >= static_cast<int>(BrandModelCounts.size()) || model < 0 ||
        model >= BrandModelCounts[static_cast<std::size_t>(brand)])
        return -1;
    const int k = BrandFirstIndex(brand) + model;
    return k < static_cast<int>(MachineIds.size()) ? MachineIds[static_cast<std::size_t>(k)] : -1;
}

// Both sides are compared as bytes, so 259 matches id 3.
int LxTypeCore::MachineIndexOf(int id) const
{
    for (std::size_t k = 0; k < MachineIds.size(); ++k)
        if (MachineIds[k] == static_cast<std::uint8_t>(id))
            return static_cast<int>(k);
    return -1;
}

// With counts {3, 2, 4}, flat index 4 is brand 1 model 1. A brand whose count is 0 never matches.
bool LxTypeCore::BrandAndModelOf(int flatIndex, int& brand, int& model) const
{
    int first = 0;
    for (std::size_t b = 0; b < BrandModelCounts.size(); ++b) {
        if (flatIndex >= first && flatIndex < first + BrandModelCounts[b]) {
            brand = static_cast<int>(b);
            model = flatIndex - first;
            return true;
        }
        first += BrandModelCounts[b];
    }
    return false;
}

// BrandAndModelOf bounds the brand by BrandModelCounts, which LoadMachineList fills with one entry
// per BrandNames entry.
std::string LxTypeCore::MachineCaptionOf(int id) const
{
    int brand = 0, model = 0;
    const int k = MachineIndexOf(id);
    if (k < 0 || !BrandAndModelOf(k, brand, model) || k >= static_cast<int>(MachineNames.size()))
        return {};
    return BrandNames[static_cast<std::size_t>(brand)] + " " + MachineNames[static_cast<std::size_t>(k)];
}

void LxTypeCore::SetPortInternalFlags(std::uint8_t code)
{
    state_.PortSlaveMode[0] = (code == 1 || code == 2) ? 1 : 0;
    state_.PortSlaveMode[1] = (code == 1 || code == 3) ? 1 : 0;
}

void LxTypeCore::FreeDeviceTable() { DeviceTable.clear(); }

// The old table is dropped and the internal records are rebuilt before anything is read. After a
// failure the table is empty, while TableMachineId and the defaults keep their earlier values.
ModelWarnings LxTypeCore::LoadDeviceTable(int machineId)
{
    ModelWarnings w;
    FreeDeviceTable();
    state_.InternalDevRecords[kInternalBit] = MakeInternalDevRecord(kInternalBit);
    state_.InternalDevRecords[kInternalWord] = MakeInternalDevRecord(kInternalWord);

    const int id = DeviceTableFileId(machineId);
    const std::string path = ModelDir() + DeviceTableFileName(id);
    std::string text;
    FileError error;
    // A failed read is reported as FileMissing when nothing is at the path, otherwise as
    // Unreadable with the error.
    if (!ReadFileText(path, kMaxDeviceTableBytes, text, &error)) {
        if (!SomethingAt(path))
            w.push_back({ModelError::FileMissing, path, 0, {}, {}});
        else
            w.push_back({ModelError::Unreadable, path, 0, {}, error});
        return w;
    }
    DeviceTableFile t;
    // On damage ParseDeviceTable has already added the TableDamaged warning, and nothing is
    // installed.
    if (!ParseDeviceTable(text, id, path, t, w))
        return w;

    // TableMachineId is set before FormatDeviceAddress below, so the codec sees the new table's
    // format.
    TableMachineId = id;
    DeviceTable = std::move(t.Records);
    TrailerByte = t.TrailerByte;
    DefWordCode = t.DefWordCode;
    DefBitCode = t.DefBitCode;
    state_.DefStation = t.DefStation;
    LengthSelectsAccess = t.LengthSelectsAccess;
    state_.ComSetByte[0] = t.ComSet1;
    state_.ComSetByte[1] = t.ComSet2;
    state_.PortInternalCode = t.PortInternalCode;
    SetPortInternalFlags(state_.PortInternalCode);
    AddrTextFmt = t.AddrTextFmt;

    // The guard keeps LinkIndex inside the two-port array. A port that talks to panel memory takes
    // the internal addresses as its defaults.
    const std::uint8_t link = state_.LinkIndex;
    if (link < 2 && state_.PortSlaveMode[link]) {
        DefWordText = "@V0";
        DefBitText = "@B0";
    } else {
        DefBitText =
            FormatDeviceAddress(static_cast<std::uint32_t>(DefBitCode), ModeCode(AddrMode::Bit), 0, 0, true, false);
        DefWordText =
            FormatDeviceAddress(static_cast<std::uint32_t>(DefWordCode), ModeCode(AddrMode::Word), 0, 0, true, false);
    }
    return w;
}

ModelWarnings LxTypeCore::SelectMachine()
{
    // The same folding DeviceTableFileId applies, but stored in the project.
    if (state_.MachineId >= 1 && state_.MachineId <= 3)
        state_.MachineId = 3;
    FreeDeviceTable();
    return LoadDeviceTable(state_.MachineId);
}

ModelWarnings LxTypeCore::SelectChangedMachine()
{
    // The port internal code and its flags are not restored, so those come from the new table.
    const std::array<std::uint8_t, 2> ports = state_.ComSetByte;
    const std::uint8_t station = state_.DefStation;
    ModelWarnings w = SelectMachine();
    state_.ComSetByte = ports;
    state_.DefStation = station;
    return w;
}

namespace {

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// A name must be strictly shorter than the text, so a number has to follow it. The last match
// wins: with "D" listed before "DX", "DX5" gives "DX". No match also gives 0, the same as a match
// at index 0.
int LxTypeCore::DeviceIndexOfText(const std::string& text) const
{
    int found = 0;
    for (std::size_t i = 0; i < DeviceTable.size(); ++i) {
        const std::string& name = DeviceTable[i].Name;
        if (name.size() < text.size() && StartsWith(text, name))
            found = static_cast<int>(i);
    }
    return found;
}

// Positions count only the records that match kind or are Either, as in a list filtered that way.
// Either3 records are not counted unless kind is their code.
int LxTypeCore::DeviceListIndexOfText(const std::string& text, int kind) const
{
    int found = 0, pos = 0;
    for (const DevRecord& r : DeviceTable) {
        if (r.Kind != kind && !IsDevKind(r.Kind, DevKind::Either))
            continue;
        if (r.Name.size() < text.size() && StartsWith(text, r.Name))
            found = pos;
        ++pos;
    }
    return found;
}

} // namespace kes
