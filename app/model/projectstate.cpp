/*
 * Implements ProjectState's constructor and its operations on the state alone: defaults for new
 * device references, resets of the system setting records, checks on password levels and
 * controller types, the object data size and the window caption. The constructor fills the
 * internal device records and numbers the function keys and key codes, then runs three resets. The
 * resets and InitDevRef read DefStation and LinkIndex as they stand when called.
 */
#include "app/model/projectstate.h"

#include "objects/addrmode.h"
#include "objects/valformat.h"
#include "platform/fileio.h"

namespace kes {

ProjectState::ProjectState() : AppDir(kes::AppDir())
{
    InternalDevRecords[kInternalBit] = MakeInternalDevRecord(kInternalBit);
    InternalDevRecords[kInternalWord] = MakeInternalDevRecord(kInternalWord);
    for (int i = 0; i < kFunKeyCount; ++i)
        SysFunKeys[i].KeyIndex = static_cast<std::uint8_t>(i);
    for (std::size_t i = 0; i < KeySetRec.KeyCodes.size(); ++i)
        KeySetRec.KeyCodes[i] = static_cast<std::uint8_t>('0' + i);
    // These run after the member initializers, so the references get station 1 and link 0.
    ResetSysDevRefs();
    ResetPowerOnMacro();
    ResetParaDataSet();
}

void ProjectState::InitDevRef(DevRefHead& ref) const
{
    ref.Station = DefStation;
    ref.DevAddrCode = -1;
    ref.LinkIndex = LinkIndex;
    ref.Present = 1;
    // The flag is 1 only for a link inside PortSlaveMode whose slave mode is set; an out-of-range
    // LinkIndex gives 0 instead of reading past the array.
    ref.LinkFlag = (LinkIndex < PortSlaveMode.size() && PortSlaveMode[LinkIndex]) ? 1 : 0;
    ref.BitIndex = 0;
    ref.Detail = 0;
}

bool ProjectState::UserLevelDefined(int level) const
{
    // Level 0 is accepted even when no password slot has a level.
    if (level == 0)
        return true;
    for (const PassWordRec& slot : UserPasswords)
        if (slot.Level == level)
            return true;
    return false;
}

bool ProjectState::BitObjAllowed() const
{
    switch (MachineId) {
    case 4:
    case 6:
    case 41:
    case 42:
    case 43:
    case 44:
        return false;
    default:
        return true;
    }
}

namespace {

// The common part of the "none" resets: the link flag is left alone.
void ResetRefKeepingLinkFlag(DevRefHead& ref, std::uint8_t station, std::uint8_t link)
{
    ref.Station = station;
    ref.DevAddrCode = -1;
    ref.LinkIndex = link;
    ref.Present = 1;
    ref.BitIndex = 0;
    ref.Detail = 0;
}

} // namespace

void ProjectState::ResetSysDevRefs()
{
    for (auto& r : SysDevRefs)
        ResetRefKeepingLinkFlag(r.Ref, DefStation, LinkIndex);
}

void ProjectState::TakeSysDevRef(std::size_t r, const DevRefHead& ref, std::int32_t value)
{
    // at() throws for r above 1 before anything changes; the old link flag is restored after the
    // whole reference is copied over it.
    const std::uint8_t linkFlag = SysDevRefs.at(r).Ref.LinkFlag;
    SysDevRefs[r].Ref = ref;
    SysDevRefs[r].Ref.LinkFlag = linkFlag;
    SysDevRefValue[r] = value;
}

void ProjectState::ResetPowerOnMacro()
{
    ResetRefKeepingLinkFlag(PowerOnMacro.Ref, DefStation, LinkIndex);
    // Unlike the system references, the macro's link flag is cleared.
    PowerOnMacro.Ref.LinkFlag = 0;
    PowerOnMacro.ValueType = FormatCode(ValFormat::Unsigned);
    PowerOnMacro.Kind = kBitFlags;
    PowerOnMacro.Width = 0;
    PowerOnMacro.IntervalIndex = 0;
    PowerOnMacro.Value = 0;
    PowerOnMacro.OnOff = 0;
}

PgJmpRec* ProjectState::AddSysPgJump()
{
    if (SysPgJumps.size() >= static_cast<std::size_t>(kMaxPgJumps))
        return nullptr;
    PgJmpRec rec;
    InitDevRef(rec.Ref);
    SysPgJumps.push_back(rec);
    // The pointer stays valid only until the vector next reallocates.
    return &SysPgJumps.back();
}

void ProjectState::ResetParaDataSet() { InitDevRef(ParaDataSet.Ref); }

std::int32_t ProjectState::ObjDataSize() const
{
    // The 64-bit difference cannot overflow: an end of 0x100000 and a start of 0x40000 give
    // 0xC0000, and an end below the start goes negative and yields 0.
    const std::int64_t n = std::int64_t(ObjDataAddrEnd) - ObjDataAddr;
    return n > 0 && n <= INT32_MAX ? static_cast<std::int32_t>(n) : 0;
}

std::string ProjectState::WindowCaption(const std::string& shown) const
{
    if (!shown.empty())
        return CaptionPrefix + shown;
    // The prefix without its separator.
    std::string name = CaptionPrefix;
    // Trailing spaces and dashes are stripped, so "Name - " becomes "Name".
    while (!name.empty() && (name.back() == ' ' || name.back() == '-'))
        name.pop_back();
    return name;
}

} // namespace kes
