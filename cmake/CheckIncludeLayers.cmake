# Fails when a file includes from a layer above its own, or a feature from another feature, so
# the layers hold by more than habit.
# Run as a script: cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P CheckIncludeLayers.cmake
#
# Bottom up: the platform layer and the pictures; the parts that the option windows share; the
# sites and their button grid, shared by four windows; the features, each on its own; the
# program's windows; its entry points. An include names its folder ("sites/SiteGrid.h"); a name
# without a folder is the including file's own folder.

cmake_minimum_required(VERSION 3.25)

set(layer_platform platform resources)
set(layer_options options)
set(layer_sites sites)
set(layer_features links homepage background)
set(layer_app app)
set(layer_program program)
set(layers platform options sites features app program)
# Folders of these layers stand side by side and include nothing from each other: what two
# features share belongs a layer below them.
set(apart_layers features)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckIncludeLayers: SOURCE_DIR is not set")
endif()

set(below "")
set(violations "")
foreach(layer IN LISTS layers)
    foreach(folder IN LISTS layer_${layer})
        set(allowed ${below})
        if(layer IN_LIST apart_layers)
            list(APPEND allowed ${folder})
        else()
            list(APPEND allowed ${layer_${layer}})
        endif()
        file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
        foreach(file IN LISTS files)
            file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z0-9_]+/")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([A-Za-z0-9_]+)/.*" "\\1" target "${line}")
                # Folders that are no layer (a renderer's own subfolders, assets of a tool) are
                # the including file's business.
                set(known FALSE)
                foreach(any IN LISTS layers)
                    if(target IN_LIST layer_${any})
                        set(known TRUE)
                    endif()
                endforeach()
                if(known AND NOT target IN_LIST allowed)
                    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
                    string(STRIP "${line}" line)
                    if(target IN_LIST layer_${layer})
                        list(APPEND violations "${shown}: ${line} reaches across from ${folder}/ into ${target}/")
                    else()
                        list(APPEND violations "${shown}: ${line} reaches up from ${folder}/ into ${target}/")
                    endif()
                endif()
            endforeach()
        endforeach()
    endforeach()
    list(APPEND below ${layer_${layer}})
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    set(order "")
    foreach(layer IN LISTS layers)
        list(JOIN layer_${layer} ", " folders)
        list(APPEND order "${folders}")
    endforeach()
    list(JOIN order "; " order)
    list(JOIN layer_features ", " features)
    message(FATAL_ERROR "An include runs upwards or across:\n  ${text}\nBottom up the layers are: ${order}; the features (${features}) use none of each other.")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
