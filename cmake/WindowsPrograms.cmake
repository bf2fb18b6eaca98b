# ezu_windows_resources(<program> <description> [WINDOWED]): the icon and version of a Windows program. A windowed
# one starts with a double click and opens no console window.
function(ezu_windows_resources program description)
    cmake_parse_arguments(PARSE_ARGV 2 arg "WINDOWED" "" "")
    set(EZU_PROGRAM ${program})
    set(EZU_DESCRIPTION ${description})
    set(EZU_ICON ${PROJECT_SOURCE_DIR}/cmake/windows/ezu.ico)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${program}.rc @ONLY)
    target_sources(${program} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc)
    if(arg_WINDOWED)
        set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
endfunction()
