# Every five-card hand of every game, named by the dispatcher and by a
# reference namer built from the rules of poker. Run it in an optimized build.
add_executable(exhaustive_test exhaustive_test.cpp cReferenceNamer.cpp)
target_link_libraries(exhaustive_test PRIVATE quintara_core GTest::gtest_main)
gtest_discover_tests(exhaustive_test PROPERTIES LABELS exhaustive TIMEOUT 900)
