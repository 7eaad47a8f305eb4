#include "platform/fileends.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <unistd.h>
#include <zlib.h>

namespace kes {
namespace {

// n bytes at offset, fewer where the file ends or can not be read.
std::string ReadAt(int fd, std::uint64_t offset, std::size_t n)
{
    std::string bytes(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, bytes.data() + got, n - got, static_cast<off_t>(offset + got));
        if (r <= 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    bytes.resize(got);
    return bytes;
}

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0'; }

std::string_view TrimEnd(std::string_view s)
{
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool PdfWhole(int fd, std::uint64_t size)
{
    // The trailer is a few lines; past this the file ends in something else.
    constexpr std::size_t kTail = 1024;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, kTail));
    const std::string tail = ReadAt(fd, size - n, n);
    std::string_view s = TrimEnd(tail);
    constexpr std::string_view kEof = "%%EOF";
    if (!s.ends_with(kEof))
        return false;
    s = TrimEnd(s.substr(0, s.size() - kEof.size()));
    std::size_t digits = 0;
    while (digits < s.size() && digits < 19 && std::isdigit(static_cast<unsigned char>(s[s.size() - 1 - digits])))
        ++digits;
    if (digits == 0)
        return false;
    const std::uint64_t xref = std::stoull(std::string(s.substr(s.size() - digits)));
    s = TrimEnd(s.substr(0, s.size() - digits));
    if (!s.ends_with("startxref"))
        return false;
    // The table lies before its trailer: a lost write before it moved it off that offset.
    const std::uint64_t trailerAt = size - n + (s.size() - 9);
    if (xref >= trailerAt)
        return false;
    const std::string at = ReadAt(fd, xref, 4);
    if (at == "xref")
        return true;
    // A cross-reference stream: an object "n g obj" stands there.
    const std::string head = ReadAt(fd, xref, 32);
    const std::string_view obj = head;
    std::size_t i = 0;
    for (int number = 0; number < 2; ++number) {
        const std::size_t from = i;
        while (i < obj.size() && std::isdigit(static_cast<unsigned char>(obj[i])))
            ++i;
        if (i == from || i >= obj.size() || !IsBlank(obj[i]))
            return false;
        while (i < obj.size() && IsBlank(obj[i]))
            ++i;
    }
    return obj.substr(i).starts_with("obj");
}

std::uint32_t Le(std::string_view b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

// What an entry's bytes tell of it as they are inflated: its size and checksum, and, kept
// bounded, its first and last bytes.
struct EntryRead {
    std::uint64_t size = 0;
    uLong crc = crc32(0, nullptr, 0);
    std::string head, tail;
    void Take(const char* data, std::size_t n)
    {
        // Enough for an XML declaration and the root element's name, and for its closing tag.
        constexpr std::size_t kKept = 512;
        size += n;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(n));
        if (head.size() < kKept)
            head.append(data, std::min(n, kKept - head.size()));
        tail.append(data, n);
        if (tail.size() > 2 * kKept)
            tail.erase(0, tail.size() - kKept);
    }
};

// Inflates (method 8) or copies (method 0) packed bytes at offset into read. False on a stream
// that does not end where its bytes do.
bool ReadEntry(int fd, std::uint64_t offset, std::uint64_t packed, int method, EntryRead& read)
{
    constexpr std::size_t kChunk = 64 * 1024;
    z_stream z{};
    if (method == 8 && inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    std::string out(kChunk, '\0');
    bool ended = method == 0;
    for (std::uint64_t done = 0; done < packed;) {
        const std::string in =
            ReadAt(fd, offset + done, static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, packed - done)));
        if (in.empty())
            break;
        done += in.size();
        if (method == 0) {
            read.Take(in.data(), in.size());
            continue;
        }
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        while (z.avail_in > 0 && !ended) {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            const int rc = inflate(&z, Z_NO_FLUSH);
            read.Take(out.data(), out.size() - z.avail_out);
            if (rc == Z_STREAM_END)
                ended = true;
            else if (rc != Z_OK)
                break;
        }
    }
    if (method == 8)
        inflateEnd(&z);
    return ended;
}

// An XML document ends with the closing tag of the element it begins with (or that element
// closes itself): what a writer cut off mid-stream does not.
bool XmlWhole(const EntryRead& read)
{
    std::string_view head = read.head;
    std::size_t at = 0;
    // Past the declaration, comments and other markup before the root element.
    for (;;) {
        at = head.find('<', at);
        if (at == std::string_view::npos || at + 1 >= head.size())
            return false;
        if (head[at + 1] != '?' && head[at + 1] != '!')
            break;
        ++at;
    }
    std::size_t end = at + 1;
    while (end < head.size() && !IsBlank(head[end]) && head[end] != '>' && head[end] != '/')
        ++end;
    const std::string_view root = head.substr(at + 1, end - at - 1);
    if (root.empty())
        return false;
    // A root that closes itself is all there is.
    const std::size_t close = head.find('>', end);
    if (close != std::string_view::npos && head[close - 1] == '/')
        return read.size <= head.size() && TrimEnd(head).size() == close + 1;
    return TrimEnd(read.tail).ends_with("</" + std::string(root) + ">");
}

bool ZipWhole(int fd, std::uint64_t size)
{
    // The end record without a comment: the archives our writers make carry none.
    constexpr std::size_t kEnd = 22;
    if (size < kEnd)
        return false;
    const std::string end = ReadAt(fd, size - kEnd, kEnd);
    if (end.size() != kEnd || end.compare(0, 4, "PK\x05\x06") != 0 || Le(end, 20, 2) != 0)
        return false;
    const std::uint64_t entries = Le(end, 10, 2);
    const std::uint64_t dirSize = Le(end, 12, 4);
    const std::uint64_t dirAt = Le(end, 16, 4);
    // The directory ends where the end record begins: a lost write before it moved it.
    if (dirAt + dirSize != size - kEnd)
        return false;
    // Each entry whole: a library that packs its own temporary parts packs one cut off where
    // it could not write it whole, as willingly as any other. Its XML parts end as XML does.
    const std::string dir = ReadAt(fd, dirAt, static_cast<std::size_t>(dirSize));
    std::size_t pos = 0;
    for (std::uint64_t i = 0; i < entries; ++i) {
        constexpr std::size_t kHeader = 46;
        if (pos + kHeader > dir.size() || dir.compare(pos, 4, "PK\x01\x02") != 0)
            return false;
        const int method = static_cast<int>(Le(dir, pos + 10, 2));
        const std::uint32_t crc = Le(dir, pos + 16, 4);
        const std::uint64_t packed = Le(dir, pos + 20, 4);
        const std::uint64_t unpacked = Le(dir, pos + 24, 4);
        const std::size_t nameSize = Le(dir, pos + 28, 2);
        const std::size_t skip = nameSize + Le(dir, pos + 30, 2) + Le(dir, pos + 32, 2);
        const std::uint64_t local = Le(dir, pos + 42, 4);
        if (pos + kHeader + nameSize > dir.size() || (method != 0 && method != 8))
            return false;
        const std::string name = dir.substr(pos + kHeader, nameSize);
        const std::string header = ReadAt(fd, local, 30);
        if (header.size() != 30 || header.compare(0, 4, "PK\x03\x04") != 0)
            return false;
        const std::uint64_t data = local + 30 + Le(header, 26, 2) + Le(header, 28, 2);
        if (data + packed > dirAt)
            return false;
        EntryRead read;
        if (!ReadEntry(fd, data, packed, method, read) || read.size != unpacked || read.crc != crc)
            return false;
        if ((name.ends_with(".xml") || name.ends_with(".rels")) && !XmlWhole(read))
            return false;
        pos += kHeader + skip;
    }
    return true;
}

} // namespace

bool EndsWhole(FileEnd end, int fd, std::uint64_t size)
{
    switch (end) {
    case FileEnd::Pdf:
        return PdfWhole(fd, size);
    case FileEnd::Zip:
        return ZipWhole(fd, size);
    }
    return false;
}

} // namespace kes
