/*
 * Feeds a table of absolute paths to liesWithin and compares each verdict, without making a file
 * or folder first.
 */
#include "platform/files/files.h"
#include "support/testing.h"

namespace ezu {
namespace {

// A bare prefix comparison would fail here: "/ezu/bd_f14x/med14_s.dbf" begins with "/ezu/bd_f14"
// yet lies beside it. Blindly appending a slash fails too, since "/" would become "//".
TEST(LiesWithin, OnlyWhatIsInTheFolderOrBelowIt) {
    const struct {
        const char* path;
        const char* folder;
        bool within;
    } cases[]{
        {"/ezu/bd_f14/med14_s.dbf", "/ezu/bd_f14", true},
        {"/ezu/bd_f14/IMPORT/med14_s.dbf", "/ezu/bd_f14", true},
        {"/ezu/bd_f14/med14_s.dbf", "/ezu/bd_f14/", true},
        {"/ezu/med14_s.dbf", "/", true},
        // The folder itself, and a neighbour whose name begins with the folder's.
        {"/ezu/bd_f14", "/ezu/bd_f14", false},
        {"/ezu/bd_f14x/med14_s.dbf", "/ezu/bd_f14", false},
        {"/ezu/bd_f14x/med14_s.dbf", "/ezu/bd_f14/", false},
        {"/ezu/bd_f14x", "/ezu/bd_f14", false},
        {"/ezu/bd_f14.dbf", "/ezu/bd_f14", false},
        // Above it, and beside it.
        {"/ezu", "/ezu/bd_f14", false},
        {"/ezu/ezu.ini", "/ezu/bd_f14", false},
        {"/ezu/bd_f62/med14_s.dbf", "/ezu/bd_f14", false},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the streamed pair tells which rows
    // failed.
    for (const auto& [path, folder, within] : cases) {
        EXPECT_EQ(liesWithin(path, folder), within) << path << " in " << folder;
    }
}

}  // namespace
}  // namespace ezu
