#include "db/volumes.h"

#include "db/schemas.h"
#include "support/testing.h"

namespace ezu {
namespace {

TEST(VolumeFields, AreColumnsOfThePlannedVolumeTable) {
    // `only` refuses a name that is unknown or repeated.
    EXPECT_EQ(schemas::st_nr_s().only(volumeFields::regional()).fields().size(), 85u);
    EXPECT_EQ(schemas::st_nr_s().only(volumeFields::merged()).fields().size(), 82u);
}

}  // namespace
}  // namespace ezu
