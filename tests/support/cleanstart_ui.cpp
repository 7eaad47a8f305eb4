// The UI base's process-wide state as a run begins, before each test of a program that links it
// (cleanstart.h): Qt's texts and the message table in English, no file problem noted, and no
// caption file parsed yet, so that the next translation notes what its file lacks.
#include "cleanstart.h"

#include "app/ui/msgtable.h"
#include "app/ui/qtlanguage.h"
#include "app/ui/translate.h"

namespace kes::test {
namespace {

const CleanStartStep uiBase([] {
    UseQtLanguage(LangEng);
    // The program folder of a test binary holds no message file: the built-in texts, as a
    // program finds them in such a folder, and what the load noted is no test's.
    LoadMessageTable(LangEng);
    ForgetCaptionFile();
    TakeFileProblems();
});

} // namespace
} // namespace kes::test
