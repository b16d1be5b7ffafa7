/*
 * Runs the database's functions for department trees and delimited strings on a test server and
 * compares what they print.
 */
#include "tests/support/printers.h"
#include "tests/support/test_server.h"

#include <gtest/gtest.h>

namespace quvex::admin {
namespace {

TEST(DatabaseFunctions, DepartmentsAreFoundBelowTheirParentEvenInACycle)
{
    test::TestServer server;
    // The rows get the ids 2 to 6, after one that is already there; 4 and 5 are each other's
    // parent.
    server.sql("INSERT INTO BS_Dept_List (ParentId) VALUES (1), (2), (5), (4), (5)");
    const auto below = [&](int id) {
        return server.sql(QString("SELECT * FROM dbo.Fn_Child_Ids_for_Dept(%1) ORDER BY 1").arg(id)).replace('\n', ' ');
    };
    EXPECT_EQ(below(2), "2 3");
    EXPECT_EQ(below(4), "4 5 6");
    EXPECT_EQ(below(0), "1 2 3 4 5 6");
    EXPECT_EQ(below(9), "");
}

TEST(DatabaseFunctions, AMenuPathIsTakenApart)
{
    test::TestServer server;
    // The count is of delimiters, not of parts; positions begin at 1, and one past the end gives
    // an empty text.
    EXPECT_EQ(server.sql(R"(
        DECLARE @Path NVARCHAR(50) = '基础资料-钢种-钢种信息';
        SELECT dbo.Fn_GetStrCount(@Path, '-'), dbo.Fn_GetStrArrayStrOfIndex(@Path, '-', 1),
            dbo.Fn_GetStrArrayStrOfIndex(@Path, '-', 3), dbo.Fn_GetStrArrayStrOfIndex(@Path, '-', 4))"),
              "2|基础资料|钢种信息|");
}

} // namespace
} // namespace quvex::admin
