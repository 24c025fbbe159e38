set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)  # or Make would finish each layer before it starts on the next
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Song text is code page 437 in plain chars, which must compare alike on every processor.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -funsigned-char)
if(ZENKOVRA_WERROR)
    add_compile_options(-Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 warns falsely about every "text" + std::string.
    add_compile_options(-Wno-restrict)
endif()

# A sanitized build is also the one that keeps its assertions, array bounds among them.
if(ZENKOVRA_SANITIZE)
    set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1")
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_compile_options(-fsanitize=${ZENKOVRA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZENKOVRA_SANITIZE})
endif()
if(ZENKOVRA_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
