set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

add_compile_definitions(QT_NO_KEYWORDS)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
                    -Wno-missing-field-initializers)
if(TAVIO_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()
if(TAVIO_SANITIZERS)
    add_compile_options(-fsanitize=${TAVIO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TAVIO_SANITIZERS})
endif()

set(TAVIO_COMMON_HEADERS
    <QByteArray> <QObject> <QString> <QStringList> <QVariant>
    <algorithm> <chrono> <functional> <map> <memory> <optional> <ranges> <vector>)

# tavio_library(<folder> [LINKS <library>...] [PRECOMPILE <header>...])
#
# Makes the static library tavio_<folder> of every source below the folder, except a program's main.cpp.
# Its headers are included by their path from the folder's parent: "base/Signal.h".
function(tavio_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;PRECOMPILE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

    add_library(tavio_${folder} STATIC ${sources})
    target_include_directories(tavio_${folder} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(tavio_${folder} PUBLIC ${arg_LINKS})
    target_precompile_headers(tavio_${folder} PRIVATE ${TAVIO_COMMON_HEADERS} ${arg_PRECOMPILE})
endfunction()
