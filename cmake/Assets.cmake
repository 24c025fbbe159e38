# Embeds each assets/NAME.txt: #include "assets/NAME.hpp" gives the string view assets::NAME.
file(GLOB asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.txt)
foreach(file IN LISTS asset_files)
    get_filename_component(name ${file} NAME_WE)
    file(READ ${file} text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/asset.hpp.in ${PROJECT_BINARY_DIR}/generated/assets/${name}.hpp @ONLY)
endforeach()
