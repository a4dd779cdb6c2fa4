# Warnings are errors on GCC and Clang alike.
function(daxie_target_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                                             -Wnon-virtual-dtor -Wold-style-cast -Werror)
endfunction()

# A GoogleTest program whose tests CTest lists one by one, in the quick tier
# (ctest -L quick) as in the full one.
function(daxie_add_test name)
    add_executable(${name} ${ARGN} "${PROJECT_SOURCE_DIR}/tests/test_main.cpp")
    target_link_libraries(${name} PRIVATE daxie_core GTest::gtest GTest::gmock)
    daxie_target_warnings(${name})
    if(CMAKE_CROSSCOMPILING)
        # Listing the tests runs the program through the emulator: at test
        # time, inside the warm Wine session, rather than at build time, where
        # a cold Wine takes seconds per program.
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST PROPERTIES LABELS quick)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS quick)
    endif()
endfunction()

# A fuzz harness (LLVMFuzzerTestOneInput). With DAXIE_LIBFUZZER it links
# libFuzzer; otherwise it is a replay program that CTest runs over the
# harness's seed corpus, so that GCC builds check the same properties.
function(daxie_add_fuzzer name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE daxie_core)
    daxie_target_warnings(${name})
    if(DAXIE_LIBFUZZER)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp")
        if(DAXIE_TESTS)
            add_test(NAME ${name}.replay
                     COMMAND ${name} "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
            set_tests_properties(${name}.replay PROPERTIES LABELS quick)
        endif()
    endif()
endfunction()
