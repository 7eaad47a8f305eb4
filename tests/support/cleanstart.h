#pragma once
// Each test starts as the first of its run did, whatever the tests before it in the process
// left: the tests' entry point (test_main.cpp) sets back, before each test, the clipboard and
// the platform layer's settings, then runs every step registered here. A layer above that keeps
// process-wide state a test may change registers the step that sets it back in its own part of
// the test support (cleanstart_<layer>.cpp), which goes into every test program that links the
// layer, directly or through what it links, and into no other (tests/CMakeLists.txt): so a test
// program is never linked with a window library for its reset.
namespace kes::test {

// Registers reset, run before each test after the platform layer's own steps.
class CleanStartStep {
public:
    explicit CleanStartStep(void (*reset)());
};

} // namespace kes::test
