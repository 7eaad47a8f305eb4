/*
 * Lays out the simulator file from the last built image. It holds the system block a download
 * would build, with bytes 10 to 17 overwritten, then an offset table led by 0, then the used image
 * bytes. WriteSimFile builds the image first and writes the whole file in one atomic write.
 */
#include "app/comm/simfile.h"

#include "app/comm/projectlink.h"
#include "app/project/memimage.h"
#include "platform/fileio.h"

namespace kes {

Bytes BuildSimFile(const ProjectDoc& doc, bool enableUpDown)
{
    SystemBlockExtras extras;
    extras.pageCount = doc.PgDataList.size();
    extras.enableUpDown = enableUpDown;
    // The buffer starts at the block's size filled with 0xFF, the state BuildSystemBlock expects.
    Bytes out(SystemBlockSize(doc.PanelFwVer), 0xFF);
    BuildSystemBlock(doc, extras, out);
    const std::uint32_t length = static_cast<std::uint32_t>(std::max(doc.MemImageLen, 0));
    PutU16be(out, 10, static_cast<std::uint16_t>(doc.PrjVersion));
    PutU16be(out, 12, static_cast<std::uint16_t>(doc.PanelModelIndex));
    PutU32be(out, 14, length);

    std::vector<std::uint32_t> offsets;
    OffsetsOf(doc.OffsetList, offsets);
    AppendU32be(out, 0);
    for (std::uint32_t v : offsets)
        AppendU32be(out, v);
    // At most the buffer's size is copied, even when the length says more.
    const std::size_t n = std::min<std::size_t>(length, doc.MemImage.size());
    out.insert(out.end(), doc.MemImage.begin(), doc.MemImage.begin() + n);
    return out;
}

bool WriteSimFile(DocOps& ops, const std::string& path, bool enableUpDown, FileError* error)
{
    if (!ops.BuildImage())
        return false;
    const Bytes file = BuildSimFile(ops.Doc(), enableUpDown);
    return WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), error);
}

std::string SimulatorPath(const std::string& appDir)
{
    for (const char* name : {"LxSim", "LxSim.exe"}) {
        const std::string path = appDir + name;
        if (FileExists(path))
            return path;
    }
    return {};
}

} // namespace kes
