/*
 * Converts text between one process-wide ANSI code page (950, 936 or 1252) and UTF-8 or Qt strings
 * through iconv, and picks which code page a set of stored texts reads in. Every iconv descriptor
 * comes from a per-thread cache, so each user resets its shift state before converting. Pure ASCII
 * text skips iconv and comes back as it is. The code page is a file-wide value that the
 * conversions without a page argument read at each call. Detection decodes texts strictly, rejects
 * readings in the wrong script and ranks the remaining pages by common double-byte characters.
 */
#include "platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <map>

namespace kes {
namespace {

// Starts as 1252; SetAnsiCodePage is its only writer.
int g_codePage = 1252;

// Any other code page, unknown ones included, is converted as CP1252.
const char* IconvName(int cp)
{
    switch (cp) {
    case 950:
        return "CP950";
    case 936:
        return "CP936";
    case kUtf8CodePage:
        return "UTF-8";
    default:
        return "CP1252";
    }
}

// iconv descriptors are costly to open; keep one per direction and code page.
iconv_t Converter(const char* to, const char* from)
{
    struct Cache {
        std::map<std::string, iconv_t> open;
        ~Cache()
        {
            for (auto& [key, cd] : open)
                if (cd != reinterpret_cast<iconv_t>(-1))
                    iconv_close(cd);
        }
    };
    // One cache per thread, so a descriptor and the conversion state it holds stay within one
    // thread. The descriptors are closed when the thread ends.
    thread_local Cache cache;
    std::string key = std::string(to) + "<" + from;
    auto it = cache.open.find(key);
    if (it != cache.open.end())
        return it->second;
    iconv_t cd = iconv_open(to, from);
    // A failed open is stored too, so it is not retried and later callers get the same invalid
    // handle.
    cache.open.emplace(key, cd);
    return cd;
}

// Converts with one replacement per undecodable input unit; never fails.
std::string Convert(std::string_view in, const char* to, const char* from, const char* replacement,
                    std::size_t skipOnError)
{
    std::string out;
    iconv_t cd = Converter(to, from);
    // Without a converter the input comes back unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    // Clears shift state left over from an earlier user of the cached descriptor.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Output converted before a stop is kept. E2BIG only means the 256-byte chunk filled, so
        // the loop goes round with an empty one.
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (truncated sequence): replace and step over it.
            out += replacement;
            // Skips skipOnError bytes, never more than remain. For UTF-8 input on EILSEQ, the lead
            // byte and its continuation bytes go together: E4 B8 AD lacking a target character is
            // skipped as three bytes behind a single replacement.
            std::size_t skip = std::min(skipOnError, srcLeft);
            if (errno == EILSEQ && std::strcmp(from, "UTF-8") == 0) {
                // Skip one whole UTF-8 character.
                skip = 1;
                while (skip < srcLeft && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80)
                    ++skip;
            }
            src += skip;
            srcLeft -= skip;
            // Resets after the skip so the next unit starts from a fresh state.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

bool StartsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// Bytes below 0x80 are the same characters in every code page here and in UTF-8: most texts
// (names, numbers, English messages) need no conversion at all.
bool PlainAscii(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Tests UTF-16 units, so the Latin-1 conversion done by callers keeps every character of a text
// that passes.
bool PlainAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

int AnsiCodePage() { return g_codePage; }

// Any value but 950 or 936 becomes 1252, so the UTF-8 page can't be made the ANSI page here.
void SetAnsiCodePage(int codePage) { g_codePage = (codePage == 950 || codePage == 936) ? codePage : 1252; }

int CodePageFromEnvironment(int otherLocale)
{
    // An override variable wins over the locale, and its value is read as 950, 936 or else 1252.
    if (const char* v = std::getenv("KESTROVA_CODEPAGE"); v && *v)
        return std::atoi(v) == 950 ? 950 : std::atoi(v) == 936 ? 936 : 1252;
    const char* loc = nullptr;
    // The first non-empty of LC_ALL, LC_CTYPE and LANG decides, so a set LC_ALL hides the others.
    // Traditional Chinese regions give 950 and simplified ones give 936. Otherwise otherLocale is
    // kept when it is 950 or 936, else 1252 is used.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            loc = v;
            break;
        }
    }
    if (loc && (StartsWith(loc, "zh_TW") || StartsWith(loc, "zh_HK") || StartsWith(loc, "zh_MO")))
        return 950;
    if (loc && (StartsWith(loc, "zh_CN") || StartsWith(loc, "zh_SG")))
        return 936;
    return otherLocale == 950 || otherLocale == 936 ? otherLocale : 1252;
}

void InitAnsiCodePage() { SetAnsiCodePage(CodePageFromEnvironment()); }

std::string AnsiToUtf8(std::string_view ansi)
{
    if (PlainAscii(ansi))
        return std::string(ansi);
    // Each stop on an undecodable byte adds one replacement and steps over that single byte.
    return Convert(ansi, "UTF-8", IconvName(g_codePage), "\xEF\xBF\xBD", 1);
}

std::string Utf8ToAnsi(std::string_view utf8)
{
    if (PlainAscii(utf8))
        return std::string(utf8);
    // Characters the page lacks become '?', one per UTF-8 character because of the whole-character
    // skip in Convert.
    return Convert(utf8, IconvName(g_codePage), "UTF-8", "?", 1);
}

QString AnsiToQString(std::string_view ansi)
{
    // ASCII bytes read the same as Latin-1, which avoids the UTF-8 round trip.
    if (PlainAscii(ansi))
        return QString::fromLatin1(ansi.data(), static_cast<qsizetype>(ansi.size()));
    std::string u = AnsiToUtf8(ansi);
    return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

std::string QStringToAnsi(const QString& text)
{
    if (PlainAscii(text)) {
        const QByteArray a = text.toLatin1();
        return std::string(a.constData(), static_cast<std::size_t>(a.size()));
    }
    QByteArray u = text.toUtf8();
    return Utf8ToAnsi(std::string_view(u.constData(), static_cast<std::size_t>(u.size())));
}

bool Recode(std::string_view text, int from, int to, std::string& out)
{
    // The same page on both sides or pure ASCII needs no iconv and always succeeds.
    if (from == to || PlainAscii(text)) {
        out.assign(text);
        return true;
    }
    iconv_t cd = Converter(IconvName(to), IconvName(from));
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(text.data());
    std::size_t srcLeft = text.size();
    // At most four bytes of UTF-8 for one byte of a code page, at most two of a code page for
    // one of UTF-8's.
    std::string converted(text.size() * 4 + 8, '\0');
    char* dst = converted.data();
    std::size_t dstLeft = converted.size();
    // The second call flushes pending shift output. An undecodable byte, unread input or a failed
    // flush fails the whole call, and out is written only on success.
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0 ||
        iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1))
        return false;
    // dstLeft is the unused tail, and trimming it leaves just the converted bytes.
    converted.resize(converted.size() - dstLeft);
    out = std::move(converted);
    return true;
}

// Returns the index, in UTF-16 units, of the first character the current page can't encode.
// Returns -1 when all fit, when the text is ASCII, or when no converter opens.
qsizetype FirstUnencodable(const QString& text)
{
    if (PlainAscii(text))
        return -1;
    iconv_t cd = Converter(IconvName(g_codePage), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return -1;
    // The whole text first: it mostly fits, and then no character needs trying on its own.
    {
        QByteArray u = text.toUtf8();
        char* src = u.data();
        std::size_t srcLeft = static_cast<std::size_t>(u.size());
        std::string out(srcLeft * 2 + 8, '\0');
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) && srcLeft == 0)
            return -1;
    }
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tried as one character, so the index never falls between its halves.
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QByteArray u = text.mid(i, len).toUtf8();
        char* src = u.data();
        std::size_t srcLeft = static_cast<std::size_t>(u.size());
        char buf[16];
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        // Reset before each character, so a failure on one carries no state into the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
            return i;
        i += len;
    }
    return -1;
}

namespace {

constexpr int kCodePages[] = {950, 936, 1252};

// Covers CJK unified ideographs, extension A and compatibility ideographs.
bool IsIdeograph(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

// What a Chinese code page gives for the other one's characters; neither uses them in texts.
bool IsForeignToChinese(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF)                                                                    // kana
           || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF) // Hangul
           || (c >= 0x0400 && c <= 0x04FF)                                                                 // Cyrillic
           || (c >= 0x2500 && c <= 0x257F)  // box drawing
           || (c >= 0xE000 && c <= 0xF8FF); // private use
}

// text in code page cp as UTF-32; false when some of its bytes are no character of cp.
bool DecodeStrict(int cp, std::string_view text, std::u32string& out)
{
    // Cleared first and filled only after the whole text decodes, so false leaves it empty.
    out.clear();
    iconv_t cd = Converter("UTF-32LE", IconvName(cp));
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(text.data());
    std::size_t srcLeft = text.size();
    // Each input byte yields at most one code point of four bytes, so four per byte plus slack is
    // enough.
    std::string bytes(text.size() * 4 + 8, '\0');
    char* dst = bytes.data();
    std::size_t dstLeft = bytes.size();
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
        return false;
    const std::size_t n = (bytes.size() - dstLeft) / 4;
    for (std::size_t i = 0; i < n; ++i) {
        const auto* u = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * i);
        // Reassembles each little-endian four-byte unit into one code point.
        out.push_back(static_cast<char32_t>(u[0] | u[1] << 8 | u[2] << 16 | static_cast<char32_t>(u[3]) << 24));
    }
    return true;
}

// Two or more ideographs of a Chinese code page, at least half of its characters but blanks.
bool ReadsAsChinese(std::string_view text)
{
    std::u32string chars;
    for (const int cp : {950, 936}) {
        if (!DecodeStrict(cp, text, chars))
            continue;
        int ideographs = 0;
        int shown = 0;
        for (const char32_t c : chars) {
            ideographs += IsIdeograph(c) ? 1 : 0;
            shown += c != U' ' && c != U'\t' ? 1 : 0;
        }
        // Spaces and tabs are not counted as shown. Three ideographs and two Latin letters give 3
        // >= 2 and 6 >= 5, so the text reads as Chinese; one ideograph alone never does.
        if (ideographs >= 2 && 2 * ideographs >= shown)
            return true;
    }
    return false;
}

// How a code page reads one text: its bytes all characters of it, of its own script.
bool ReadsIn(int cp, std::string_view text)
{
    std::u32string chars;
    if (!DecodeStrict(cp, text, chars))
        return false;
    // A text that also reads as Chinese is not taken as 1252, even when every byte decodes.
    if (cp == 1252)
        return !ReadsAsChinese(text);
    // One character from the foreign ranges rejects the whole text for that page.
    return std::none_of(chars.begin(), chars.end(), IsForeignToChinese);
}

// Double-byte characters of a Chinese code page's block of most used ones: Big5's first level
// (lead bytes A4..C6), GB2312's first level (lead B0..D7, trail A1..FE).
int MostUsedCharacters(int cp, std::string_view text)
{
    int n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Bytes below 0x81, and a lead byte with no byte after it, are stepped over singly. Any
        // other byte starts a two-byte pair, whether or not the pair is counted.
        if (lead < 0x81 || i + 1 >= text.size()) {
            ++i;
            continue;
        }
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        if (cp == 950)
            n += lead >= 0xA4 && lead <= 0xC6 && ((trail >= 0x40 && trail <= 0x7E) || trail >= 0xA1) ? 1 : 0;
        else if (cp == 936)
            n += lead >= 0xB0 && lead <= 0xD7 && trail >= 0xA1 && trail <= 0xFE ? 1 : 0;
        i += 2;
    }
    return n;
}

} // namespace

// Returns 0 when the page in use reads every text, and an empty list always gives 0. Otherwise
// returns the other page that reads all texts with the most common double-byte characters, or 0
// when no page does.
int CodePageThatReads(const std::vector<std::string>& texts, int inUse)
{
    auto readsAll = [&](int cp) {
        return std::all_of(texts.begin(), texts.end(), [cp](const std::string& t) { return ReadsIn(cp, t); });
    };
    if (readsAll(inUse))
        return 0;
    int best = 0;
    // The -1 lets a page with no such characters still win. Ties keep the earlier of 950, 936,
    // 1252, since only a larger count replaces best.
    int bestUsed = -1;
    for (const int cp : kCodePages) {
        if (cp == inUse || !readsAll(cp))
            continue;
        int used = 0;
        for (const std::string& t : texts)
            used += MostUsedCharacters(cp, t);
        if (used > bestUsed) {
            best = cp;
            bestUsed = used;
        }
    }
    return best;
}

std::vector<int> CodePagesHolding(const QString& text)
{
    std::vector<int> holding;
    if (text.isEmpty())
        return holding;
    // Only the first character, or first surrogate pair, is checked.
    const qsizetype len = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    QByteArray u = text.left(len).toUtf8();
    for (const int cp : kCodePages) {
        iconv_t cd = Converter(IconvName(cp), "UTF-8");
        if (cd == reinterpret_cast<iconv_t>(-1))
            continue;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = u.data();
        std::size_t srcLeft = static_cast<std::size_t>(u.size());
        char buf[16];
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        // A page is listed when that character converts in full, and the list keeps the order 950,
        // 936, 1252.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) && srcLeft == 0)
            holding.push_back(cp);
    }
    return holding;
}

bool IsDBCSLeadByte(unsigned char b)
{
    // Under 950 and 936 every byte from 0x81 to 0xFE counts, trail bytes in that range included.
    // 1252 has no lead bytes.
    if (g_codePage == 950 || g_codePage == 936)
        return b >= 0x81 && b <= 0xFE;
    return false;
}

} // namespace kes
