# The look-alike that stands in for "Comic Sans MS" where it is missing: the installed Comic Neue
# (fonts-comic-neue) with room around its full stop and a capital I whose bars hold, made by
# platform/fonts/make_look_alike.py
# under the family name "Vellory Comic". Made when CMake configures, like the Windows icon, so
# that both builds can compile it in.
#
# vellory_look_alike_fonts(<folder> <regular variable> <bold variable>) writes the regular and
# bold faces into <folder> and sets the two variables to their paths.

set(VELLORY_COMIC_NEUE /usr/share/fonts/opentype/comic-neue)
set(VELLORY_WIDEN_FULL_STOP ${CMAKE_CURRENT_LIST_DIR}/../platform/fonts/make_look_alike.py)

function(vellory_look_alike_fonts folder regular bold)
    # The system's Python, which Debian's python3-fonttools is installed for; a Python of the
    # user's own ahead of it in PATH may lack it.
    find_program(VELLORY_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
    find_program(VELLORY_FONT_PYTHON python3)
    execute_process(COMMAND ${VELLORY_FONT_PYTHON} -c "import fontTools" RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
    if(missing)
        message(FATAL_ERROR "${VELLORY_FONT_PYTHON} cannot import fontTools: install python3-fonttools")
    endif()
    file(MAKE_DIRECTORY ${folder})
    foreach(style Regular Bold)
        set(source ${VELLORY_COMIC_NEUE}/ComicNeue-${style}.otf)
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "${source} is missing: install fonts-comic-neue")
        endif()
        set(made ${folder}/VelloryComic-${style}.otf)
        execute_process(COMMAND ${VELLORY_FONT_PYTHON} ${VELLORY_WIDEN_FULL_STOP} ${source} "Vellory Comic" ${made}
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "could not make ${made}")
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source} ${VELLORY_WIDEN_FULL_STOP})
        string(TOLOWER ${style} lower)
        set(${lower}_path ${made})
    endforeach()
    set(${regular} ${regular_path} PARENT_SCOPE)
    set(${bold} ${bold_path} PARENT_SCOPE)
endfunction()
