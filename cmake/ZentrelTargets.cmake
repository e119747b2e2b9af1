# Shared compile settings and helpers for every target of the project.

function(zentrel_compile_options target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wcast-align -Wformat=2 -Wimplicit-fallthrough -Wundef
        # GCC 12 reports false -Wrestrict overlaps inside std::string at -O2 and above; clang
        # has no such warning and would report the option itself.
        $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
    if(ZENTREL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(ZENTREL_SANITIZE AND NOT WIN32)
        target_compile_options(${target} PRIVATE -fsanitize=${ZENTREL_SANITIZE} -fno-omit-frame-pointer
            -fno-sanitize-recover=all)
        target_link_options(${target} PRIVATE -fsanitize=${ZENTREL_SANITIZE})
    endif()
    if(ZENTREL_FUZZ)
        # Code that stands in for the operating system gets no coverage feedback in the fuzz
        # build (it keeps the sanitizers): see the list itself.
        target_compile_options(${target} PRIVATE
            -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignore.txt)
    endif()
endfunction()

# zentrel_library(name SOURCES ... [DEPS ...]): a static library rooted at the project folder,
# so includes read "engine/board.h".
function(zentrel_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    zentrel_compile_options(${name})
endfunction()

# zentrel_executable(name SOURCES ... [DEPS ...])
function(zentrel_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    zentrel_compile_options(${name})
    if(WIN32)
        # No time stamp in the PE header: the same sources give the same bytes.
        target_link_options(${name} PRIVATE -static -Wl,--no-insert-timestamp)
    endif()
endfunction()

# zentrel_test_program(SUBSYSTEM [SOURCES ...] [DEPS ...]): the native test program
# test_<SUBSYSTEM>, made of every test_*.cpp of the calling folder (a file added there is picked
# up by the next build) and the helper SOURCES. ctest lists each of its tests on its own as
# <SUBSYSTEM>.<Suite>.<Test>, labelled <SUBSYSTEM>, and runs each in a process of its own.
# The test framework's header comes precompiled.
function(zentrel_test_program subsystem)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    file(GLOB test_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    set(name test_${subsystem})
    zentrel_executable(${name} SOURCES ${test_files} ${ARG_SOURCES}
        DEPS ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    target_precompile_headers(${name} REUSE_FROM zentrel_gtest_pch)
    add_dependencies(zentrel_tests ${name})
    # Listed when ctest starts (not by the build), with time to spare on a loaded machine. A
    # test made from a table of values is named by its generated name or index, not by the
    # printed value (which may hold addresses).
    gtest_discover_tests(${name} TEST_PREFIX ${subsystem}. DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES PROPERTIES LABELS ${subsystem})
endfunction()

# zentrel_benchmark(name SOURCES ... [DEPS ...])
function(zentrel_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    zentrel_executable(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} benchmark::benchmark)
    if(TARGET zentrel_benchmarks)
        add_dependencies(zentrel_benchmarks ${name})
    endif()
endfunction()

# zentrel_fuzz_target(name SOURCES ... [DEPS ...]): a libFuzzer program fuzz_<name> (clang only;
# the fuzz preset). libFuzzer's main is linked in; the libraries it uses are instrumented by
# ZENTREL_SANITIZE (fuzzer-no-link,...). Its own code is held to -Werror whatever the preset,
# so that the targets stay clean under clang while warnings in the libraries only show.
function(zentrel_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    zentrel_executable(fuzz_${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer -Werror)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    if(TARGET zentrel_fuzz_targets)
        add_dependencies(zentrel_fuzz_targets fuzz_${name})
    endif()
endfunction()
