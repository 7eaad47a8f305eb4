#pragma once
// The panel port protocol settings of the project and the rewrite of the link index and station
// of every device reference when the project's default link or station change: of the stored
// pages and system records (the document's operation, DocOps::SetPortProtocol) and of the live
// objects and records of an open page (its window's).
#include "app/model/projectstate.h"
#include "app/project/pagedata.h"
#include "platform/bytes.h"

#include <array>
#include <cstdint>

namespace kes {

// Which parts of each device reference to rewrite, and with what.
struct LinkRewrite {
    bool port = false; // write `link` into each reference's link byte
    std::uint8_t link = 0;
    bool station = false; // write `stationNo` into each reference's station byte
    std::uint8_t stationNo = 0;
};

// Rewrites the references of one stored page: records open with a u16 big-endian tag and a u16
// big-endian length that leads to the next record. A length below 4 or a record running past
// the buffer ends the walk; a byte past its record's length is not written.
void RewritePageLinks(Bytes& page, const LinkRewrite& rw);

// Rewrites the system-level records of the project: the 14 system function keys, buzzer and
// alarm lamp, both system device references, the system page jumps, the clock write (only
// when the panel has a clock) and the power-on macro.
void RewriteSystemLinks(ProjectState& s, const LinkRewrite& rw);

// One reference of a live record.
void RewriteLink(DevRefHead& ref, const LinkRewrite& rw);

// Rewrites the live state of an open page the same way: the references of its objects of the
// kinds whose records RewritePageLinks rewrites (all three of buttons and numeric inputs), its
// function keys, buzzer and alarm lamp, page jumps and its page-number write when it is set.
void RewriteLivePageLinks(PageData& page, const LinkRewrite& rw);

// The panel port protocol dialog's record: each panel port's packed settings and master/slave
// mode, and the project's default link and station with the switches that rewrite every device
// reference to them.
struct PortProtocol {
    std::array<std::uint8_t, 2> ComSetByte{4, 4};
    std::array<std::uint8_t, 2> PortSlaveMode{0, 0};
    std::uint8_t UseDefaultPort = 1;
    std::uint8_t LinkIndex = 0;
    std::uint8_t UseDefaultStation = 1;
    std::uint8_t DefStation = 1;
    // The rewrite the switches ask for.
    LinkRewrite Rewrite() const { return {UseDefaultPort != 0, LinkIndex, UseDefaultStation != 0, DefStation}; }
};
PortProtocol PortProtocolOf(const ProjectState& s);

} // namespace kes
