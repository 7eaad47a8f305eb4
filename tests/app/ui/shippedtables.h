#pragma once
// The fixture of the UI base's tests that word texts from the message tables: while a test runs
// the program folder is the build's, where the shipped tables lie; after it the folder before
// it and the English table are back.
#include "app/ui/msgtable.h"
#include "platform/fileio.h"

#include <gtest/gtest.h>

#include <string>

namespace kes::test {

class ShippedTablesTest : public ::testing::Test {
protected:
    ShippedTablesTest() : saved_(AppDir()) { SetAppDir(std::string(KES_BIN_DIR) + "/"); }
    ~ShippedTablesTest() override
    {
        LoadMessageTable(LangEng);
        SetAppDir(saved_);
    }
    ShippedTablesTest(const ShippedTablesTest&) = delete;
    ShippedTablesTest& operator=(const ShippedTablesTest&) = delete;

private:
    std::string saved_;
};

} // namespace kes::test
