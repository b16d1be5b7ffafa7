#include "benchmarks/default_rows.h"
#include "benchmarks/five_years.h"
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "platform/core/system_load.h"
#include "platform/rpc/settings.h"
#include "shell/entry/modules.h"
#include "tests/support/clerk.h"

namespace quvex::bench {
namespace {

const test::UsesModules modules{registerModules};

// This process is the client: the program's own main window and modules, with the server in another.
const Figures memory({"client_memory_mb"}, [] {
    test::Clerk clerk(fiveYearsInstallation());
    int rows = 0;
    for (const char *code :
         {"BS_13", "OP_01", "OP_02", "OP_05", "OE_04", "OE_07", "DV_01", "DV_11", "AR_17", "IV_04"}) {
        test::Window window = clerk.open(code);
        rows += showDefaultRows(window);
    }
    print("client_memory_mb", double(systemLoad().processMemory) / rpc::Megabyte,
          QString("(ten windows, %1 rows)").arg(rows));
});

} // namespace
} // namespace quvex::bench
