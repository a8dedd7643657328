# The database harness: a real PostgreSQL started by our own code, used by
# the tests (test_pg, test_pg_gtest) and by scripts/demo (vantarel-pg-run).
add_library(test_pg STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PgAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgProcess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgScratch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgServer.cpp
)
target_include_directories(test_pg PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_pg PUBLIC kit_support PRIVATE PostgreSQL::PostgreSQL)
target_compile_definitions(test_pg PRIVATE
  VANTAREL_DEFAULT_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
vantarel_warnings(test_pg)

# One server per test binary, a fresh database per test.
add_library(test_pg_gtest STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PgTestEnvironment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgDatabaseTest.cpp
)
target_link_libraries(test_pg_gtest PUBLIC test_pg GTest::gtest)
vantarel_warnings(test_pg_gtest)

# The command-line front end that scripts/demo runs.
add_executable(vantarel-pg-run
  ${CMAKE_CURRENT_LIST_DIR}/PgRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgDemo.cpp
)
target_link_libraries(vantarel-pg-run PRIVATE test_pg PostgreSQL::PostgreSQL)
vantarel_warnings(vantarel-pg-run)
