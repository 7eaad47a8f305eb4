/*
 * Converts between the project state and what the link carries. For a download it builds the
 * memory map and system block fields from the project; for an upload it takes the system block and
 * page image back into a document. The DocOps overloads run the ProjectDoc versions inside
 * ReadFromPanel, which is given the change kinds they touch. UploadChecker keeps a document and
 * model data of its own. Its Check selects the model and controller, applies the system block and
 * takes the image, then reads the header and every page back, stopping at the first problem.
 */
#include "app/comm/projectlink.h"

#include "app/project/headerlib.h"
#include "app/project/memimage.h"
#include "app/project/objfactory.h"
#include "app/project/pgread.h"

#include <algorithm>

namespace kes {

namespace {

// Clamps negatives to 0 before the unsigned cast, so an address of -1 becomes 0 and not
// 0xFFFFFFFF.
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(std::max(v, 0)); }

} // namespace

// Every start and end goes through U, so a negative address in the project reaches the link as 0.
LinkMemoryMap MemoryMapOf(const ProjectState& s)
{
    LinkMemoryMap m;
    m.ObjDataAddr = U(s.ObjDataAddr);
    m.ObjDataAddrEnd = U(s.ObjDataAddrEnd);
    m.CommCodeAddr = U(s.CommCodeAddr);
    m.CommCodeAddrEnd = U(s.CommCodeAddrEnd);
    m.ObjPageAddr = U(s.ObjPageAddr);
    m.ObjPageEnd = U(s.ObjPageEnd);
    m.StartCanvas = U(s.StartCanvas);
    m.EndCanvas = U(s.EndCanvas);
    m.MainMenuAddr = U(s.MainMenuAddr);
    m.MainMenuEnd = U(s.MainMenuEnd);
    m.ParaAddr = U(s.ParaAddr);
    m.ParaEnd = U(s.ParaEnd);
    return m;
}

SystemBlockFields SystemBlockFieldsOf(const ProjectState& s, const SystemBlockExtras& extras)
{
    SystemBlockFields f;
    // The entry count is one more than the page count: 5 pages give 6.
    f.entryCount = static_cast<std::uint16_t>(extras.pageCount + 1);
    f.com1 = s.ComSetByte[0];
    f.com2 = s.ComSetByte[1];
    f.machineId = s.MachineId;
    f.firmwareLength = extras.firmwareLength;
    f.firmwareStamp = extras.firmwareStamp;
    // The loop runs over the block's password slots and indexes s.UserPasswords with the same i,
    // so the project must hold at least that many entries.
    for (std::size_t i = 0; i < f.passwords.size(); ++i) {
        const PassWordRec& p = s.UserPasswords[i];
        // At most 6 characters are copied; in a shorter password the rest of text keeps what
        // SystemBlockFields initialised it to.
        std::copy_n(p.Password.begin(), std::min<std::size_t>(6, p.Password.size()), f.passwords[i].text.begin());
        f.passwords[i].level = p.Level;
    }
    f.enableUpDown = extras.enableUpDown;
    f.portCode = s.PortInternalCode;
    f.linkIndex = s.LinkIndex;
    f.defStation = s.DefStation;
    // ApplySystemBlock maps these same fields back the same way (detail1 with BitIndex, detail2
    // with Detail), so a round trip keeps each one.
    for (std::size_t r = 0; r < 2; ++r) {
        const DevRefHead& h = s.SysDevRefs[r].Ref;
        SysDevRefBlock& d = f.devRefs[r];
        d.DevAddrCode = h.DevAddrCode;
        d.flags = h.Present;
        d.station = h.Station;
        d.detail2 = h.Detail;
        d.detail1 = h.BitIndex;
        d.link = h.LinkIndex;
        d.pairedValue = s.SysDevRefValue[r];
    }
    return f;
}

void BuildSystemBlock(const ProjectState& s, const SystemBlockExtras& extras, std::span<std::uint8_t> block)
{
    // The firmware version picks the block layout, which is why it is passed apart from the
    // fields.
    BuildSystemBlock(SystemBlockFieldsOf(s, extras), s.PanelFwVer, block);
}

bool ApplySystemBlock(ProjectState& s, const SystemBlockFields& f)
{
    s.PrjVersion = s.DataVersion;
    s.ComSetByte[0] = f.com1;
    s.ComSetByte[1] = f.com2;
    // Controller numbers are remapped on the way in: for example 2 becomes 3.
    s.MachineId = MapUploadedMachineId(f.machineId);
    for (std::size_t i = 0; i < f.passwords.size(); ++i) {
        // The whole width of the fixed text array is taken, padding included, not only up to the
        // first unused byte.
        s.UserPasswords[i].Password.assign(f.passwords[i].text.begin(), f.passwords[i].text.end());
        s.UserPasswords[i].Level = f.passwords[i].level;
    }
    // A block without the extended part leaves the port, link, station and device references as
    // they were, and reports the up/down switch as off.
    if (!f.extended)
        return false;
    s.PortInternalCode = f.portCode;
    s.LinkIndex = f.linkIndex;
    s.DefStation = f.defStation;
    for (std::size_t r = 0; r < 2; ++r) {
        const SysDevRefBlock& d = f.devRefs[r];
        DevRefHead h;
        h.DevAddrCode = d.DevAddrCode;
        h.Present = d.flags;
        h.Station = d.station;
        h.Detail = d.detail2;
        h.BitIndex = d.detail1;
        h.LinkIndex = d.link;
        s.TakeSysDevRef(r, h, d.pairedValue);
    }
    return f.enableUpDown;
}

bool ApplySystemBlock(DocOps& ops, const SystemBlockFields& f)
{
    bool upDown = false;
    // ReadFromPanel is told of model and settings changes; upDown is captured by reference so the
    // lambda's result gets out.
    ops.ReadFromPanel(DocChange::Models | DocChange::Settings,
                      [&](ProjectDoc& doc) { upDown = ApplySystemBlock(doc, f); });
    return upDown;
}

DownloadImage DownloadImageOf(DocOps& ops)
{
    DownloadImage d;
    const ProjectDoc& doc = ops.Doc();
    // The pages are rebuilt after the header first. A page that does not fit, or an offset entry
    // that is not a number, gives an empty image with empty offsets.
    if (!ops.AppendPagesToImage() || !OffsetsOf(doc.OffsetList, d.offsets))
        return {};
    // The used length is MemImageLen clamped to 0 and to the buffer: -1 copies nothing, and 70000
    // over a 65536-byte buffer copies 65536.
    const std::size_t used =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(doc.MemImageLen, 0)), doc.MemImage.size());
    d.image.assign(doc.MemImage.begin(), doc.MemImage.begin() + static_cast<std::ptrdiff_t>(used));
    return d;
}

bool TakeUploadedProject(ProjectDoc& doc, const UploadResult& r, const HeaderDecoders& dec)
{
    // Both refusals come before anything in doc changes, so false leaves the project as it was.
    const std::optional<UploadedPages> split = SplitUploadedImage(r.image, r.offsets);
    if (!split)
        return false;
    // This size check against the object data area is what bounds the copy into MemImage below.
    if (r.image.size() > static_cast<std::size_t>(doc.ObjDataSize()))
        return false;
    doc.SetEditMode(kes::Editing::Pages);
    ResetMemoryImage(doc);
    std::copy(r.image.begin(), r.image.end(), doc.MemImage.begin());
    // The first offset is where the header ends and the first page begins.
    const std::uint32_t headerLen = r.offsets.front();
    doc.ImageHeaderLen = static_cast<std::int32_t>(headerLen);
    if (doc.IsKeypadType())
        ReadKeySetSection(doc, doc.MemImage, 0);
    else
        ReadHeaderSections(doc, doc.MemImage, 0, headerLen, dec);
    doc.PgDataList.clear();
    // Each split page becomes its own record holding its bytes.
    for (const Bytes& data : split->pages) {
        auto page = std::make_unique<PgDataStr>();
        page->Data = data;
        doc.PgDataList.push_back(std::move(page));
    }
    // As a build leaves it: a project of no pages has no offsets, a keypad type its header end.
    doc.OffsetList.clear();
    if (!doc.PgDataList.empty() || doc.IsKeypadType())
        for (std::uint32_t o : r.offsets)
            doc.OffsetList.push_back(std::to_string(o));
    // The last offset is the image end: offsets {40, 100, 160} give a header length of 40 and a
    // used length of 160.
    doc.MemImageLen = static_cast<std::int32_t>(r.offsets.back());
    return true;
}

bool TakeUploadedProject(DocOps& ops, const UploadResult& r, const HeaderDecoders& dec)
{
    bool taken = false;
    ops.ReadFromPanel(DocChange::Pages | DocChange::PageRecords | DocChange::Titles | DocChange::Settings,
                      [&](ProjectDoc& doc) { taken = TakeUploadedProject(doc, r, dec); });
    return taken;
}

// doc_ is declared before type_, so it exists when type_ is built on it; both lists load once,
// here.
UploadChecker::UploadChecker(const std::string& appDir, const std::string& libraryPath)
    : type_(doc_), libraryPath_(libraryPath)
{
    doc_.AppDir = appDir;
    type_.LoadMachineList();
    type_.LoadModelList();
}

bool UploadChecker::SelectModel(std::uint8_t modelIndex, std::uint8_t variant)
{
    // A program without a model list knows no model: nothing could be opened either.
    if (modelIndex >= type_.ModelNames.size())
        return false;
    // The loaded markers start at -1, which no uint8 index equals, so the first call always loads
    // and later calls reload only on a change.
    if (modelLoaded_ != modelIndex || variantLoaded_ != variant) {
        doc_.PanelModelIndex = modelIndex;
        type_.MemMapVariant = variant;
        type_.LoadModelData();
        modelLoaded_ = modelIndex;
        variantLoaded_ = variant;
    }
    return true;
}

std::optional<LinkMemoryMap> UploadChecker::MemoryMapOf(std::uint8_t modelIndex, std::uint8_t variant)
{
    if (!SelectModel(modelIndex, variant))
        return std::nullopt;
    // The kes:: qualifier reaches the free function over the checker's document, not this member.
    return kes::MemoryMapOf(doc_);
}

UploadProblem UploadChecker::Check(const UploadResult& r)
{
    using Kind = UploadProblem::Kind;
    UploadProblem p;
    if (!SelectModel(r.identity.modelIndex, r.identity.memMapVariant)) {
        p.kind = Kind::UnknownModel;
        p.number = r.identity.modelIndex;
        return p;
    }
    // The controller is the block's, as the upload takes it; a project file naming one the
    // list lacks would not open again.
    const std::int16_t machine = MapUploadedMachineId(r.systemBlock.machineId);
    // The range check precedes the list lookup, and the mapped number, not the raw one, is
    // reported.
    if (machine < 0 || machine > 255 || type_.MachineIndexOf(machine) < 0) {
        p.kind = Kind::UnknownController;
        p.number = machine;
        return p;
    }
    // The device table is reloaded only when the controller changes.
    if (machineLoaded_ != machine) {
        doc_.MachineId = machine;
        type_.SelectMachine();
        machineLoaded_ = machine;
    }
    doc_.MachineId = machine;
    doc_.PanelFwVer = r.identity.firmwareVersion;
    // The up/down result is not needed for the check.
    ApplySystemBlock(doc_, r.systemBlock);

    // The decoder library is opened anew for each check.
    const HeaderLib lib(libraryPath_);
    if (!TakeUploadedProject(doc_, r, lib.Decoders())) {
        p.kind = Kind::BadLayout;
        return p;
    }
    const std::size_t headerEnd = r.offsets.front();
    // Keypad types stop after the key setting; a negative result marks it unreadable.
    if (doc_.IsKeypadType()) {
        if (ReadKeySetSection(doc_, r.image, 0) < 0)
            p.kind = Kind::BadHeader;
        return p;
    }
    // The header's walk stops at what it cannot read; it must stop at the first page.
    if (headerEnd > 0) {
        if (!lib.Loaded()) {
            p.kind = Kind::BadHeader;
            p.read = DecodeError::LibraryMissing;
            return p;
        }
        const std::size_t stop = ReadHeaderSections(doc_, r.image, 0, headerEnd, lib.Decoders());
        // Stopping short of headerEnd, or past it, is a bad header, and stop is kept as the
        // position.
        if (stop != headerEnd) {
            p.kind = Kind::BadHeader;
            p.position = stop;
            return p;
        }
    }
    // Every page is read with the checker's own document and model data and one shared decoder
    // binding.
    PageEnv env(doc_, type_);
    env.LibraryPath = libraryPath_;
    DecoderBinding binding;
    env.Binding = &binding;
    for (std::size_t i = 0; i < doc_.PgDataList.size(); ++i) {
        // What each page reads to is kept with it: the compile that follows reads none again.
        const PgReadResult read = ReadBackPage(*doc_.PgDataList[i], env);
        if (!read.Ok()) {
            p.kind = Kind::BadPage;
            // The page number counts from 0.
            p.number = static_cast<int>(i);
            // The first record it could not read, or where it stopped.
            p.position = read.Unread.empty() ? read.Position : read.Unread.front().Position;
            p.read = read.Unread.empty() ? read.Error : read.Unread.front().Error;
            return p;
        }
    }
    // Reaching here leaves p at Kind::None, so it tests false.
    return p;
}

} // namespace kes
