/*
 * Sets the link index and station of device references to what a LinkRewrite asks, in three forms
 * of the same data: encoded page records in a byte buffer, the project's system records, and the
 * live objects of an open page. For encoded records, RefOffsets maps a record tag to the byte
 * offsets of each reference's station and link bytes, using the object kind's reference count
 * first and otherwise the page-jump, system, number-write and function-key records. The port and
 * station switches are tested apart, so either part can be rewritten alone. PortProtocolOf gathers
 * the project's port settings into the form SetPortProtocol takes.
 */
#include "app/project/linkrewrite.h"

#include "app/project/objrefs.h"
#include "decoder/kindlayout.h"
#include "decoder/setlayout.h"
#include "objects/lxdevref.h"
#include "objects/objkind.h"

#include <initializer_list>
#include <utility>

namespace kes {

namespace {

using Pairs = std::initializer_list<std::pair<std::size_t, std::size_t>>; // station, link offsets

// The device references of an object kind's record (none for a tag that is no kind).
DevRefs RefsOfKind(int code)
{
    // A tag that is no object kind gives None, which sends RefOffsets on to its record-tag switch.
    const std::optional<ObjKind> kind = KindOfCode(code);
    return kind ? KindFacts(*kind).Refs : DevRefs::None;
}

// The station and link bytes of a device reference at off.
constexpr std::pair<std::size_t, std::size_t> StationLink(std::size_t off)
{
    return {off + layout::ObjRef::Station, off + layout::ObjRef::Link};
}

// Reference byte offsets by record tag, from the record's start.
Pairs RefOffsets(std::uint16_t tag)
{
    namespace T = layout::RefTriple;
    namespace K = layout::PgFunKey;
    // One reference offset serves all three record layouts, so the shared kRecord list holds for
    // each; the build stops if they ever differ.
    static_assert(layout::PgJmp::Ref == layout::PgSys::Ref && layout::PgJmp::Ref == layout::PLCValSet::Ref);
    static const Pairs kOne = {StationLink(layout::SingleRef)};
    static const Pairs kThree = {StationLink(T::WriteRef), StationLink(T::ReadRef), StationLink(T::NotifyRef)};
    static const Pairs kRecord = {StationLink(layout::PgJmp::Ref)};
    static const Pairs kFunKey = {StationLink(K::WriteRef), StationLink(K::ReadRef), StationLink(K::NotifyRef)};
    static const Pairs kNone = {};
    // The kind is tried first, so a tag that is an object kind never reaches the record switch
    // below.
    switch (RefsOfKind(tag)) {
    case DevRefs::One:
        return kOne;
    case DevRefs::Three:
        return kThree;
    case DevRefs::None:
        break;
    }
    switch (tag) {
    case kTagPgJmp:
    case kTagPgSys:
    case kTagPgNumWrite:
        return kRecord;
    case kTagPgFunKey:
        return kFunKey;
    default:
        return kNone;
    }
}

} // namespace

void RewritePageLinks(Bytes& page, const LinkRewrite& rw)
{
    std::size_t at = 0;
    // Each record opens with a big-endian 16-bit tag and a 16-bit length that counts the 4-byte
    // head. A record at 0 of length 20 sends the walk to 20. A length under 4 or past the buffer's
    // end stops the walk and leaves the rest unchanged.
    while (at + 4 <= page.size()) {
        const std::uint16_t tag = *GetU16be(page, at);
        const std::uint16_t len = *GetU16be(page, at + 2);
        if (len < 4 || at + len > page.size())
            return;
        for (const auto& [st, ln] : RefOffsets(tag)) {
            // An offset at or past the record's length is skipped, so a record shorter than its
            // layout is never written beyond its own end.
            if (rw.station && st < len)
                page[at + st] = rw.stationNo;
            if (rw.port && ln < len)
                page[at + ln] = rw.link;
        }
        at += len;
    }
}

void RewriteLink(DevRefHead& ref, const LinkRewrite& rw)
{
    if (rw.port)
        ref.LinkIndex = rw.link;
    if (rw.station)
        ref.Station = rw.stationNo;
}

namespace {

void RewriteKey(PgFunKeyRec& k, const LinkRewrite& rw)
{
    RewriteLink(k.Write, rw);
    RewriteLink(k.Read, rw);
    RewriteLink(k.Notify, rw);
}

void RewriteObjRef(TLxDevRef& ref, const LinkRewrite& rw)
{
    if (rw.port)
        ref.RefLink = rw.link;
    if (rw.station)
        ref.RefStation = rw.stationNo;
}

} // namespace

void RewriteSystemLinks(ProjectState& s, const LinkRewrite& rw)
{
    for (PgFunKeyRec& k : s.SysFunKeys)
        RewriteKey(k, rw);
    RewriteLink(s.SysBuzzer.Ref, rw);
    RewriteLink(s.SysAlarmLamp.Ref, rw);
    for (PLCValSetRec& r : s.SysDevRefs)
        RewriteLink(r.Ref, rw);
    for (PgJmpRec& j : s.SysPgJumps)
        RewriteLink(j.Ref, rw);
    // The clock-write reference is rewritten only when the project has a real-time clock.
    if (s.HasRtc)
        RewriteLink(s.SysClockWrite.Ref, rw);
    RewriteLink(s.PowerOnMacro.Ref, rw);
}

void RewriteLivePageLinks(PageData& page, const LinkRewrite& rw)
{
    for (TLxObj* obj : page.ObjList) {
        const DevRefs refs = RefsOfKind(obj->ObjType);
        // Three-reference objects name their write, read and notify references through their
        // operator fields, and a null one is skipped. One-reference kinds are walked through
        // ForEachObjRef.
        if (refs == DevRefs::Three) {
            const OperatorFields f = OperatorFieldsOf(*obj);
            for (TLxDevRef* ref : {f.WriteDev, f.ReadDev, f.NotifyDev})
                if (ref)
                    RewriteObjRef(*ref, rw);
        } else if (refs == DevRefs::One) {
            ForEachObjRef(*obj, [&](TLxDevRef& ref, std::uint8_t, std::uint8_t) { RewriteObjRef(ref, rw); });
        }
    }
    for (PgFunKeyRec& k : page.PgFunKeys)
        RewriteKey(k, rw);
    for (PgSysRec& r : page.PgSysRecs)
        RewriteLink(r.Ref, rw);
    for (PgJmpRec& j : page.PgJmpList)
        RewriteLink(j.Ref, rw);
    // A number-write record whose address code is -1 is left as it is.
    if (page.PgNumWrite.Ref.DevAddrCode != -1)
        RewriteLink(page.PgNumWrite.Ref, rw);
}

PortProtocol PortProtocolOf(const ProjectState& s)
{
    // The fields are given in PortProtocol's member order, so the two must stay aligned.
    return {s.ComSetByte, s.PortSlaveMode, s.UseDefaultPort, s.LinkIndex, s.UseDefaultStation, s.DefStation};
}

} // namespace kes
