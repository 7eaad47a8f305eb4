/*
 * Runs the project-file readers as a fuzz target. The low two bits of the first input byte pick
 * the project-file, start-up-screen, user-menu or title-file parser, and the remaining bytes are
 * the file. A project file that parses and fits is applied to one shared document and checked. It
 * is then rebuilt into a page image, encoded, and parsed again, and every page's bytes must come
 * back unchanged. PrjReadSetup must run before any input, since ProjectFile relies on the model it
 * loads and the decoder library it opens.
 */
#include "fuzz/prjread_target.h"
#include "fuzz/require.h"

#include "app/model/lxtypecore.h"
#include "app/project/headerlib.h"
#include "app/project/memimage.h"
#include "app/project/prjcheck.h"
#include "app/project/prjfile.h"
#include "app/project/usermenu.h"

#include <cstdlib>
#include <memory>

namespace kes::fuzz {

namespace {

struct Env {
    ProjectDoc doc;
    std::unique_ptr<LxTypeCore> core;
    std::unique_ptr<HeaderLib> lib;
};

Env& TheEnv()
{
    // A single environment lives for the whole run, so each input starts from whatever the
    // previous one left in doc.
    static Env env;
    return env;
}

void ProjectFile(ByteSpan file)
{
    Env& e = TheEnv();
    ProjectDoc& doc = e.doc;
    ParsedProjectFile parsed;
    if (ParseProjectFile(file, parsed) != ProjectError::None)
        return;
    doc.MachineId = parsed.Head.MachineId;
    // CheckChunksFit measures against this image's size, so the reset and the header must come
    // before it.
    ResetMemoryImage(doc);
    ApplyProjectHeader(doc, parsed.Head);
    if (CheckChunksFit(parsed, doc.MemImage.size()) != ProjectError::None)
        return;
    ApplyProjectBody(doc, parsed, e.lib->Decoders());
    // The name callback accepts every name.
    CheckProject(doc, CheckNames{}, 96, [](const std::string&) { return true; });

    // What reads is written again and reads back with the same pages.
    std::vector<Bytes> pages;
    // Page bytes are saved before the image is rebuilt, so they can be compared with the
    // re-encoded file.
    for (const auto& p : doc.PgDataList)
        pages.push_back(p->Data);
    ResetMemoryImage(doc);
    if (!BuildPageImage(doc))
        return;
    Bytes again;
    Require(EncodeProjectFile(doc, ProjectFileExtras{}, again) == ProjectError::None);
    ParsedProjectFile back;
    Require(ParseProjectFile(again, back) == ProjectError::None);
    // A keypad file's chunks are not compared. Otherwise chunk 0 comes first and then one chunk
    // per page, so 3 pages give 4 chunks, with chunk k+1 holding page k.
    Require(back.Keypad || back.Chunks.size() == pages.size() + 1);
    for (std::size_t k = 0; !back.Keypad && k < pages.size(); ++k)
        Require(Bytes(back.Chunks[k + 1].Bytes.begin(), back.Chunks[k + 1].Bytes.end()) == pages[k]);
}

} // namespace

void PrjReadSetup(const std::string& programDir)
{
    Env& e = TheEnv();
    e.doc.AppDir = programDir;
    e.core = std::make_unique<LxTypeCore>(e.doc);
    e.core->LoadModelList();
    e.core->LoadMachineList();
    e.doc.MachineId = 3;
    e.core->SelectMachine();
    e.core->LoadModelData();
    e.lib = std::make_unique<HeaderLib>(programDir + "libMorvik.so");
}

void PrjReadOneInput(const std::uint8_t* data, std::size_t size)
{
    // One byte alone still runs a parser, on an empty file.
    if (size == 0)
        return;
    const ByteSpan file(data + 1, size - 1);
    switch (data[0] & 3) {
    case 0:
        ProjectFile(file);
        break;
    case 1: {
        StartScreenFile screen;
        ParseStartScreenFile(file, screen);
        break;
    }
    case 2: {
        ParsedUserMenu menu;
        ParseUserMenuFile(file, menu);
        break;
    }
    default: {
        PgDataVector pages;
        // The title file is applied to three fresh, empty pages.
        for (int i = 0; i < 3; ++i)
            pages.push_back(std::make_unique<PgDataStr>());
        ApplyTitleFile(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), pages);
        break;
    }
    }
}

} // namespace kes::fuzz
