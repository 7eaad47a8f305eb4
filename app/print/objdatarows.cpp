/*
 * Builds the rows of the object cross-reference table from the stored project: the system
 * settings, each stored page and the start-up screen. ObjDataRows picks, by view, which of these
 * to collect. A stored page is first decoded by a TPrntmp renderer, then AppendPageRows walks its
 * jumps, function keys, alarm records, hide flag, page-number write and objects. Every row is
 * appended through a RowSink, which numbers it by its position in the output vector and names its
 * page, and device addresses are formatted by the model and converted to UTF-8.
 */
#include "app/print/objdatarows.h"

#include "app/model/lxtypecore.h"
#include "app/print/reportkinds.h"
#include "app/project/pagedata.h"
#include "app/project/projectdoc.h"
#include "app/project/tprntmp.h"
#include "objects/addrmode.h"
#include "objects/lxdevref.h"
#include "platform/codepage.h"

namespace kes {
namespace {

// Code-page text to UTF-8, by way of QString.
std::string Utf8(const std::string& ansi) { return AnsiToQString(ansi).toStdString(); }

// One column group from a device reference: the address when there is one, the station and
// the link's port.
ObjDataRef RefColumn(const LxTypeCore& lx, std::int32_t code, std::uint8_t station, std::uint8_t link,
                     std::uint8_t bitIndex, bool deviceForm, bool panelMemory, std::uint8_t mode, std::uint8_t access)
{
    ObjDataRef r;
    // A code of -1 means no device: the address stays empty, but the station is still filled in.
    if (code != -1)
        r.Addr = Utf8(
            lx.FormatDeviceAddress(static_cast<std::uint32_t>(code), mode, access, bitIndex, deviceForm, panelMemory));
    r.ID = station;
    // Link 0 gives COM1 and link 1 gives COM2; any other link leaves Port empty.
    if (link <= 1)
        r.Port = link == 0 ? "COM1" : "COM2";
    return r;
}

// DevRefHead's Present and LinkFlag take the places of the device-form and panel-memory flags; the
// TLxDevRef overload below passes RefDevForm and RefIntMem there.
ObjDataRef Column(const LxTypeCore& lx, const DevRefHead& ref, std::uint8_t mode, std::uint8_t access)
{
    return RefColumn(lx, ref.DevAddrCode, ref.Station, ref.LinkIndex, ref.BitIndex, ref.Present != 0, ref.LinkFlag != 0,
                     mode, access);
}

ObjDataRef Column(const LxTypeCore& lx, const TLxDevRef& ref, std::uint8_t mode, std::uint8_t access)
{
    return RefColumn(lx, ref.DevAddrCode, ref.RefStation, ref.RefLink, ref.RefBitNo, ref.RefDevForm != 0,
                     ref.RefIntMem != 0, mode, access);
}

// The low nibble of a mode byte, which Alarm passes as the access: 0x23 gives 3.
std::uint8_t Low(std::uint8_t b) { return static_cast<std::uint8_t>(b & 0x0F); }

ObjDataRef Column(const LxTypeCore& lx, const KindRef& r)
{
    // A kind that gives no reference for a column (null Ref) leaves that column empty.
    return r.Ref ? Column(lx, *r.Ref, r.Mode, r.Access) : ObjDataRef{};
}

// The address columns of an object: which of its references is read, written or called.
void ObjectColumns(const TLxObj& obj, const LxTypeCore& lx, ObjDataRow& row)
{
    const ReportKind* kind = ReportKindOf(obj);
    // An object with no kind entry, or whose kind has no Table function, keeps all three address
    // columns empty.
    if (!kind || !kind->Table)
        return;
    const TableRefs refs = kind->Table(obj);
    row.Read = Column(lx, refs.Read);
    row.Write = Column(lx, refs.Write);
    row.Call = Column(lx, refs.Call);
}

// Appends rows to one output vector for a single call. It holds references only, so it must not
// outlive the model, the names or the vector.
class RowSink {
public:
    RowSink(const LxTypeCore& lx, const ObjDataNames& names, int pageCount, std::vector<ObjDataRow>& out)
        : lx_(lx), names_(names), pageCount_(pageCount), out_(out)
    {}
    ObjDataRow& Add(int pageNum, int kind, const std::string& name)
    {
        ObjDataRow row;
        // The ID is the row's index in out, so it continues after rows already there: with 12 rows
        // in out, the next row gets 12.
        row.ObjID = static_cast<int>(out_.size());
        row.ObjName = name;
        row.ObjType = kind;
        row.PageNum = pageNum;
        row.Page = ObjDataPageName(names_, pageNum, pageCount_);
        out_.push_back(std::move(row));
        // The reference is to the vector's last element and stays valid only until the next push.
        // Each caller fills its columns before adding another row.
        return out_.back();
    }
    void Jumps(const std::vector<PgJmpRec>& jumps, int pageNum, const std::string& name)
    {
        // One row per jump, with only its Read column.
        for (const PgJmpRec& j : jumps)
            Add(pageNum, kTagPgJmp, name).Read = Column(lx_, j.Ref, ModeCodeOf(j.Kind), j.Width);
    }
    void FunKey(const PgFunKeyRec& k, int pageNum, const std::string& name)
    {
        ObjDataRow& row = Add(pageNum, kTagPgFunKey, name);
        row.Read = Column(lx_, k.Read, ModeCodeOf(k.Kind), k.Width);
        row.Write = Column(lx_, k.Write, ModeCodeOf(k.Kind), k.Width);
        // The notify reference is always read as a bit, with access 0.
        row.Call = Column(lx_, k.Notify, ModeCode(AddrMode::Bit), 0);
    }
    void Alarm(const PgSysRec& r, int pageNum, const std::string& name)
    {
        // An alarm record without a device (code -1) adds no row. The whole byte gives the mode,
        // and its low nibble the access.
        if (r.Ref.DevAddrCode != -1)
            Add(pageNum, kTagPgSys, name).Read = Column(lx_, r.Ref, ModeCodeOf(r.KindWidth), Low(r.KindWidth));
    }
    void ValueWrite(const DevRefHead& ref, int pageNum, int tag, const std::string& name)
    {
        if (ref.DevAddrCode != -1)
            Add(pageNum, tag, name).Write = Column(lx_, ref, ModeCode(AddrMode::Word), 0);
    }
    void Objects(const std::vector<TLxObj*>& objs, int pageNum)
    {
        for (const TLxObj* obj : objs) {
            const ReportKind* kind = ReportKindOf(*obj);
            // Kinds marked out of the table are skipped. Objects with no kind entry still get a
            // row, with empty address columns.
            if (kind && !kind->InTable)
                continue;
            ObjDataRow& row = Add(pageNum, obj->ObjType, Utf8(obj->PrintText));
            row.ObjLoc = obj->GetObjLocate();
            row.ObjSize = obj->GetObjSize();
            ObjectColumns(*obj, lx_, row);
        }
    }

private:
    const LxTypeCore& lx_;
    const ObjDataNames& names_;
    int pageCount_;
    std::vector<ObjDataRow>& out_;
};

// A stored page (or the start-up screen's data) decoded by a renderer of its own.
void AppendStoredPage(const ProjectDoc& doc, const LxTypeCore& lx, const PgDataStr* rec, int index, int pageNum,
                      const ObjDataNames& names, std::vector<ObjDataRow>& out)
{
    // A missing page record adds no rows.
    if (!rec)
        return;
    TPrntmp renderer(doc, lx);
    renderer.RenderPgIndex = index;
    // The whole record buffer is parsed into a fresh renderer, and the decoded page is then
    // handled like any page.
    renderer.ParsePageRecords(rec->Data, 0, rec->Data.size());
    AppendPageRows(renderer.Page(), pageNum, lx, names, static_cast<int>(doc.PgDataList.size()), out);
}

} // namespace

// Page numbers: 0 is the system, 1..pageCount the stored pages, pageCount+1 the start-up screen.
// With 5 pages, pageNum 3 gives names.Pages + " 2", and pageNum 6 gives the start-up screen's
// name.
std::string ObjDataPageName(const ObjDataNames& names, int pageNum, int pageCount)
{
    if (pageNum == 0)
        return names.System;
    if (pageNum == pageCount + 1)
        return names.StartScreen;
    return names.Pages + " " + std::to_string(pageNum - 1);
}

void AppendSystemRows(const ProjectState& s, const LxTypeCore& lx, const ObjDataNames& names, int pageCount,
                      std::vector<ObjDataRow>& out)
{
    RowSink sink(lx, names, pageCount, out);
    sink.Jumps(s.SysPgJumps, 0, names.SysPgJump);
    for (std::size_t i = 0; i < s.SysFunKeys.size(); ++i)
        if (s.SysFunKeyUsed[i] != 0)
            sink.FunKey(s.SysFunKeys[i], 0, names.SysFunKey);
    sink.Alarm(s.SysBuzzer, 0, names.SysBuzzer);
    sink.Alarm(s.SysAlarmLamp, 0, names.SysAlarmLamp);
    sink.ValueWrite(s.SysClockWrite.Ref, 0, kTagClockWrite, names.Clock);
    // The power-on macro adds a Write row only when it names a device.
    if (s.PowerOnMacro.Ref.DevAddrCode != -1)
        sink.Add(0, kTagMacPowerOn, names.PowerOn).Write =
            Column(lx, s.PowerOnMacro.Ref, ModeCodeOf(s.PowerOnMacro.Kind), s.PowerOnMacro.Width);
}

void AppendPageRows(const PageData& page, int pageNum, const LxTypeCore& lx, const ObjDataNames& names, int pageCount,
                    std::vector<ObjDataRow>& out)
{
    RowSink sink(lx, names, pageCount, out);
    sink.Jumps(page.PgJmpList, pageNum, names.PgJump);
    for (const PgFunKeyRec& k : page.PgFunKeys)
        if (k.ButtonType != BtnType::None)
            sink.FunKey(k, pageNum, names.FunKey);
    // Entry 0 of the page's system records is read as the buzzer, entry 1 as the alarm lamp.
    sink.Alarm(page.PgSysRecs[0], pageNum, names.Buzzer);
    sink.Alarm(page.PgSysRecs[1], pageNum, names.AlarmLamp);
    if (page.PgHide.Hide != 0)
        sink.Add(pageNum, kTagPgHide, names.Hide);
    sink.ValueWrite(page.PgNumWrite.Ref, pageNum, kTagPgNumWrite, names.PgNumWrite);
    sink.Objects(page.ObjList, pageNum);
}

std::vector<ObjDataRow> ObjDataRows(const ProjectDoc& doc, const LxTypeCore& lx, const ObjDataNames& names,
                                    ObjDataView view, int page, const std::function<void(int, int)>& progress)
{
    std::vector<ObjDataRow> rows;
    const int pages = static_cast<int>(doc.PgDataList.size());
    // A start-up screen counts only when its data is non-empty. Otherwise start is null, and
    // appending it adds nothing.
    const PgDataStr* start =
        doc.StartScreenData && !doc.StartScreenData->Data.empty() ? doc.StartScreenData.get() : nullptr;
    switch (view) {
    case ObjDataView::System:
        AppendSystemRows(doc, lx, names, pages, rows);
        break;
    case ObjDataView::Page:
        // A page index out of range adds no rows.
        if (page >= 0 && page < pages)
            AppendStoredPage(doc, lx, doc.PgDataList[static_cast<std::size_t>(page)].get(), page, page + 1, names,
                             rows);
        break;
    case ObjDataView::StartScreen:
        AppendStoredPage(doc, lx, start, 0, pages + 1, names, rows);
        break;
    case ObjDataView::All:
        AppendSystemRows(doc, lx, names, pages, rows);
        // Progress is reported in pages+1 steps: before each page, before the start-up screen,
        // then once at the end. With 2 pages the calls are (0,3), (1,3), (2,3), (3,3).
        for (int p = 0; p < pages; ++p) {
            if (progress)
                progress(p, pages + 1);
            AppendStoredPage(doc, lx, doc.PgDataList[static_cast<std::size_t>(p)].get(), p, p + 1, names, rows);
        }
        if (progress)
            progress(pages, pages + 1);
        AppendStoredPage(doc, lx, start, 0, pages + 1, names, rows);
        if (progress)
            progress(pages + 1, pages + 1);
        break;
    }
    return rows;
}

} // namespace kes
