# Build conventions shared by every folder: flags, sanitizers, and the two
# helpers each subsystem folder calls (lumora_library, lumora_tests).

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(LUMORA_CCACHE ccache)
if(LUMORA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${LUMORA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${LUMORA_CCACHE})
endif()

# Comma-separated list handed to -fsanitize (address,undefined or thread).
set(LUMORA_SANITIZE "" CACHE STRING "Sanitizers for the whole build")

add_library(lumora_flags INTERFACE)
target_compile_options(lumora_flags INTERFACE -Wall -Wextra)
if(LUMORA_SANITIZE)
  target_compile_options(lumora_flags INTERFACE
    -fsanitize=${LUMORA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(lumora_flags INTERFACE -fsanitize=${LUMORA_SANITIZE})
endif()

# Every frame library sees the whole base layer by "base/...", "storage/..." etc.
# The four folders of the base layer call each other both ways, so they share
# one include root and are always linked together (LUMORA_FRAME_LIBS).
set_property(GLOBAL PROPERTY LUMORA_FRAME_LIBS "")

# lumora_library(<name> [LAYER <frame|appframework|...>] [LINK <libs...>])
# One OBJECT library from the *.cpp files of the calling folder. OBJECT libraries
# keep every unit, so self-registering classes survive linking.
function(lumora_library name)
  cmake_parse_arguments(ARG "" "LAYER" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} OBJECT ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)  # a folder of templates only
    set(scope INTERFACE)
  endif()
  target_link_libraries(${name} ${scope} lumora_flags ${ARG_LINK})
  if(ARG_LAYER STREQUAL "frame")
    target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/frame/source)
    target_link_libraries(${name} ${scope} lumora_platform Threads::Threads)
    set_property(GLOBAL APPEND PROPERTY LUMORA_FRAME_LIBS ${name})
  elseif(ARG_LAYER)
    # Higher layers (appframework, gui, sequencer...) include from their own
    # folder and stand on the whole base layer.
    get_property(frame_libs GLOBAL PROPERTY LUMORA_FRAME_LIBS)
    target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/${ARG_LAYER})
    target_link_libraries(${name} ${scope} ${frame_libs})
  endif()
endfunction()

# lumora_frame_link(<target>): links every frame library into a program or test.
# Called at the end of the top-level list, once all frame folders are known.
function(lumora_frame_link target)
  get_property(libs GLOBAL PROPERTY LUMORA_FRAME_LIBS)
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()

# lumora_tests(<name> [LINK <libs...>] [LABELS <labels...>])
# One GoogleTest executable from tests/*.cpp of the calling folder. The label
# "threads" also builds it in the ThreadSanitizer run (target thread_tests).
set_property(GLOBAL PROPERTY LUMORA_TESTS "")
set_property(GLOBAL PROPERTY LUMORA_THREAD_TESTS "")
function(lumora_tests name)
  if(NOT LUMORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINK;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE lumora_flags GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LINK})
  set_property(GLOBAL APPEND PROPERTY LUMORA_TESTS ${name})
  if("threads" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY LUMORA_THREAD_TESTS ${name})
  endif()
  # Test names are gtest's own (the index or the suite's name generator), never
  # the printed parameter: a struct prints as its raw bytes, pointers
  # included, which differ from one run of the program to the next.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "LUMORA_UI=headless")
endfunction()

find_package(Threads REQUIRED)
include(GoogleTest OPTIONAL)
