/*
 * Locates, sizes, encodes, parses and checks the user-menu file that holds the user-menu screens.
 * EncodeUserMenuFile writes a head, an empty chunk, and then each screen as its start and end
 * offsets followed by its bytes. ParseUserMenuFile reverses that through ReadChunkRow.
 * ReadUserMenu reads a file and parses it. It then loads the model data for the stored controller
 * into its own scratch state, checks the ranges and the area, and decodes every screen to find the
 * first one that does not read.
 */
#include "app/project/usermenu.h"

#include "app/model/lxtypecore.h"
#include "app/project/pagedata.h"
#include "app/project/prjfile.h"
#include "app/project/prjio.h"
#include "platform/fileio.h"

namespace kes {

// Only panel models 0 and 1 have a menu file; any other index gives an empty path.
std::string UserMenuPath(const std::string& dir, int panelModelIndex)
{
    switch (panelModelIndex) {
    case 0:
        return JoinPath(dir, "UserMenu/ZQ04/UserMenu.Men");
    case 1:
        return JoinPath(dir, "UserMenu/ZQ02/UserMenu.Men");
    default:
        return {};
    }
}

std::string UserMenuWritePath(const ProjectState& s, int panelModelIndex)
{
    return UserMenuPath(s.WriteDir(), panelModelIndex);
}

std::string UserMenuReadPath(const ProjectState& s, int panelModelIndex)
{
    const std::string own = UserMenuWritePath(s, panelModelIndex);
    // The copy under the write folder wins when it exists; otherwise the one under AppDir is used.
    // An empty own path stays empty.
    return own.empty() || FileExists(own) ? own : UserMenuPath(s.AppDir, panelModelIndex);
}

namespace {

// The screens' pictures (a full one-bit picture of the panel each) and their stored records
// both within the main-menu area.
bool ScreensFit(const ProjectState& s, std::int64_t screens, std::int64_t stored, int panelWidth, int panelHeight)
{
    // The area counts both ends: with an address of 0x1000 and an end of 0x1FFF it is 4096 bytes.
    const std::int64_t area = std::int64_t(s.MainMenuEnd) - s.MainMenuAddr + 1;
    // The sum runs in 64 bits. A 128x64 panel at one bit per pixel takes 1024 bytes a screen, so 4
    // screens need 4096.
    const std::int64_t pictures = screens * panelWidth * panelHeight / 8;
    return pictures <= area && stored <= area;
}

} // namespace

bool UserMenuFits(const ProjectDoc& doc, int panelWidth, int panelHeight)
{
    std::int64_t stored = 0;
    for (const auto& s : doc.ImagePgDataList)
        stored += s->Length();
    return ScreensFit(doc, static_cast<std::int64_t>(doc.ImagePgDataList.size()), stored, panelWidth, panelHeight);
}

Bytes EncodeUserMenuFile(ProjectDoc& doc, const UserMenuPort& port)
{
    // With screen lengths of 10 and 20 the list becomes "0", "10", "30". With no screens it stays
    // empty.
    doc.UserMenuOffsetList.clear();
    std::uint32_t used = 0;
    for (const auto& s : doc.ImagePgDataList) {
        doc.UserMenuOffsetList.push_back(std::to_string(used));
        used += static_cast<std::uint32_t>(s->Length());
    }
    if (!doc.ImagePgDataList.empty())
        doc.UserMenuOffsetList.push_back(std::to_string(used));

    // The head lays out the machine id at 0, the panel model at 2, the data version at 4, the unit
    // address at 8, the port at 9, the baud at 10 and the port settings from 14.
    Bytes out(kUserMenuHeadSize, 0);
    PutU16le(out, 0, static_cast<std::uint16_t>(doc.MachineId));
    PutU16le(out, 2, static_cast<std::uint16_t>(doc.PanelModelIndex));
    PutU32le(out, 4, doc.DataVersion);
    out[8] = doc.HmiUnitAddr;
    out[9] = port.PortNumber;
    PutU32le(out, 10, port.Baud);
    std::copy(port.Settings.begin(), port.Settings.end(), out.begin() + 14);
    // This writes the empty chunk {0, 0} that the parser requires before the screens.
    AppendU32le(out, 0);
    AppendU32le(out, 0);
    std::uint32_t start = 0;
    for (const auto& s : doc.ImagePgDataList) {
        // Offsets count from the first screen, not from the file start, so each start equals the
        // previous end, as UserMenuInArea demands.
        AppendU32le(out, start);
        AppendU32le(out, start + static_cast<std::uint32_t>(s->Length()));
        AppendBytes(out, s->Data);
        start += static_cast<std::uint32_t>(s->Length());
    }
    return out;
}

ProjectError ParseUserMenuFile(ByteSpan f, ParsedUserMenu& out)
{
    out = ParsedUserMenu{};
    // The file needs the head plus the 8 bytes of the leading empty chunk.
    if (f.size() < kUserMenuHeadSize + 8)
        return ProjectError::TooShort;
    out.MachineId = static_cast<std::int16_t>(*GetU16le(f, 0));
    out.PanelModelIndex = static_cast<std::int16_t>(*GetU16le(f, 2));
    out.Version = *GetU32le(f, 4);
    out.HmiUnitAddr = f[8];
    // The empty chunk {0, 0} heads the row of screens.
    if (*GetU32le(f, kUserMenuHeadSize) != 0 || *GetU32le(f, kUserMenuHeadSize + 4) != 0)
        return ProjectError::Damaged;
    std::vector<ProjectChunk> chunks;
    // The limit adds one for the empty chunk, so at most kMaxUserMenuScreens screens are read.
    if (const ProjectError e = ReadChunkRow(f, kUserMenuHeadSize, kMaxUserMenuScreens + 1, ProjectError::TooManyScreens,
                                            chunks, out.TailAt);
        e != ProjectError::None)
        return e;
    // Starting at 1 skips the empty chunk.
    for (std::size_t k = 1; k < chunks.size(); ++k) {
        out.Screens.emplace_back(chunks[k].Bytes.begin(), chunks[k].Bytes.end());
        out.Ranges.emplace_back(chunks[k].Start, chunks[k].End);
    }
    return ProjectError::None;
}

bool UserMenuInArea(const ParsedUserMenu& menu, std::int64_t areaSize)
{
    if (menu.PanelModelIndex != 0 && menu.PanelModelIndex != 1)
        return false;
    std::uint32_t next = 0;
    for (const auto& [start, end] : menu.Ranges) {
        // The ranges must run on from 0 without a gap: (0,10),(10,30) passes, while (0,10),(12,30)
        // fails.
        if (start != next || end < start || end > areaSize)
            return false;
        next = end;
    }
    return true;
}

ProjectError CheckUserMenu(const ParsedUserMenu& menu, const ProjectState& s, int panelWidth, int panelHeight)
{
    if (!UserMenuInArea(menu, s.ObjDataSize()))
        return ProjectError::OutOfImage;
    // Since the ranges are contiguous from 0, the last end is the total of the stored bytes.
    const std::int64_t stored = menu.Ranges.empty() ? 0 : menu.Ranges.back().second;
    if (!ScreensFit(s, static_cast<std::int64_t>(menu.Screens.size()), stored, panelWidth, panelHeight))
        return ProjectError::TooManyScreens;
    return ProjectError::None;
}

bool UserMenuMachine(const LxTypeCore& type, std::int16_t machineId)
{
    // Ids outside 0..255 are refused before any lookup.
    return machineId >= 0 && machineId <= 255 && type.MachineIndexOf(machineId) >= 0 &&
           !ProjectState::IsKeypadMachine(machineId);
}

ScreenRead FirstUnreadScreen(const ParsedUserMenu& menu, const PageEnv& env)
{
    for (std::size_t i = 0; i < menu.Screens.size(); ++i) {
        PageData trial;
        const PgReadResult r =
            ScreenDataToObj(trial, env, menu.Screens[i], 0, menu.Screens[i].size(), false, &ScreenKind);
        // A missing decoder library ends the check without blaming any screen.
        if (r.Error == DecodeError::LibraryMissing)
            break;
        if (!r.Ok())
            return {i, r};
    }
    return {menu.Screens.size(), {}};
}

UserMenuRead ReadUserMenu(const std::string& path, int panelModelIndex, const std::string& appDir, int memMapVariant)
{
    UserMenuRead r;
    Bytes file;
    // The read is bounded by kMaxUserMenuFileBytes, while r.Size gets the whole size of the file.
    r.Error = ReadFileLimited(path, kMaxUserMenuFileBytes, file, &r.Size, &r.File) ? ParseUserMenuFile(file, r.Menu)
                                                                                   : ProjectError::CannotRead;
    r.ReadLen = file.size();
    // Bytes past what was read are a tail only when zeros ran up to there.
    if (r.Error == ProjectError::None && r.Size > file.size() && r.Menu.TailAt == file.size()) {
        r.Error = ProjectError::TooLarge;
        r.File = {FileOp::Read, FileFault::TooLarge, path, 0, kMaxUserMenuFileBytes};
    }
    // A file made for another panel model is taken as damaged.
    if (r.Error == ProjectError::None && r.Menu.PanelModelIndex != panelModelIndex)
        r.Error = ProjectError::Damaged;
    if (r.Error != ProjectError::None)
        return r;
    // A scratch state and type are used, so the open project is left untouched.
    ProjectState s;
    s.AppDir = appDir;
    s.PanelModelIndex = static_cast<std::int16_t>(panelModelIndex);
    LxTypeCore type(s);
    type.LoadMachineList();
    type.LoadModelList();
    type.MemMapVariant = memMapVariant;
    // Junk in the head would open as a blank controller, and a keypad type draws no screens.
    if (!type.MachineIds.empty() && !UserMenuMachine(type, r.Menu.MachineId)) {
        r.Error = ProjectError::UnknownModel;
        return r;
    }
    s.MachineId = r.Menu.MachineId;
    type.SelectMachine();
    type.LoadModelData();
    // The panel size comes from the model data loaded just above for the stored controller.
    r.Error = CheckUserMenu(r.Menu, s, type.PanelWidth, type.PanelHeight);
    if (r.Error != ProjectError::None)
        return r;
    // A screen that does not read would show as an empty one.
    r.Unread = FirstUnreadScreen(r.Menu, PageEnv(s, type));
    // Screen equal to the count means every screen read.
    if (r.Unread.Screen < r.Menu.Screens.size())
        r.Error = ProjectError::ScreenDamaged;
    return r;
}

} // namespace kes
