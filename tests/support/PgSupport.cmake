# One server per test binary, a fresh database per test, over the same
# server library the demo uses (tools/pgserver).
add_library(test_pg_gtest STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PgTestEnvironment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgDatabaseTest.cpp
)
target_include_directories(test_pg_gtest PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_pg_gtest PUBLIC pgserver GTest::gtest)
vantarel_warnings(test_pg_gtest)
