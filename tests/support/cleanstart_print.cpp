// The printing subsystem's process-wide state as a run begins, before each test of a program that
// links it (cleanstart.h): the printer set up for reports as the program makes it, whatever a test
// chose of it (its output, file, range, paper).
#include "cleanstart.h"

#include "app/print/tprnset.h"

namespace kes::test {
namespace {

const CleanStartStep printing([] { ResetReportPrinter(); });

} // namespace
} // namespace kes::test
