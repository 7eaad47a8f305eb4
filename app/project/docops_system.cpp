// The document's operations on the system records the system dialogs edit: each takes the
// record the dialog worked on and tells only a change.
#include "app/project/docops.h"

namespace kes {
namespace {

// Stores rec in held; true when that changed it.
template <class Rec> bool Take(Rec& held, const Rec& rec)
{
    if (held == rec)
        return false;
    held = rec;
    return true;
}

} // namespace

void DocOps::SetSysFunKeys(const std::array<PgFunKeyRec, kFunKeyCount>& keys,
                           const std::array<std::uint8_t, kFunKeyCount>& used)
{
    const bool keysChanged = Take(doc_.SysFunKeys, keys);
    if (Take(doc_.SysFunKeyUsed, used) || keysChanged)
        MarkEdited(DocChange::Settings);
}

void DocOps::SetSysPgJumps(const std::vector<PgJmpRec>& jumps)
{
    if (Take(doc_.SysPgJumps, jumps))
        MarkEdited(DocChange::Settings);
}

void DocOps::SetSysBuzzer(const PgSysRec& rec)
{
    if (Take(doc_.SysBuzzer, rec))
        MarkEdited(DocChange::Settings);
}

void DocOps::SetSysAlarmLamp(const PgSysRec& rec)
{
    if (Take(doc_.SysAlarmLamp, rec))
        MarkEdited(DocChange::Settings);
}

void DocOps::SetPowerOnMacro(const MacPowerOnRec& rec)
{
    if (Take(doc_.PowerOnMacro, rec))
        MarkEdited(DocChange::Settings);
}

void DocOps::ClearPowerOnMacro()
{
    const MacPowerOnRec before = doc_.PowerOnMacro;
    doc_.ResetPowerOnMacro();
    if (!(doc_.PowerOnMacro == before))
        MarkEdited(DocChange::Settings);
}

void DocOps::SetUserPasswords(const std::array<PassWordRec, kPasswordSlots>& passwords)
{
    if (Take(doc_.UserPasswords, passwords))
        MarkEdited(DocChange::Settings);
}

void DocOps::SetClockWrite(const PLCValSetRec& rec)
{
    if (Take(doc_.SysClockWrite, rec))
        MarkEdited(DocChange::Settings);
}

void DocOps::SetParameterRegister(const ParaDataSetRec& rec, PageData* active)
{
    const bool changed = Take(doc_.ParaDataSet, rec);
    // The pages' page-change commands follow the register.
    if (doc_.ParaDataSetDefined())
        ClearAllPageJumps(active);
    else if (changed)
        MarkEdited(DocChange::Settings | DocChange::PageRecords);
}

} // namespace kes
