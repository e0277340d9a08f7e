# The interface's typefaces, compiled into the shared code as byte arrays. The TTF files come from
# the npm data packages pinned in package.json / package-lock.json: from node_modules/ in the source
# tree when `npm ci` was run there, otherwise from a `npm ci` this configure runs into the build
# folder (once; later configures find the files). The generated source is plain C++, so every
# platform's build embeds the faces the same way.

set(QV_FONT_FILES
    sairaThin      saira/100Thin/Saira_100Thin.ttf
    sairaLight     saira/300Light/Saira_300Light.ttf
    sairaRegular   saira/400Regular/Saira_400Regular.ttf
    sairaMedium    saira/500Medium/Saira_500Medium.ttf
    sairaSemiBold  saira/600SemiBold/Saira_600SemiBold.ttf
    sairaBold      saira/700Bold/Saira_700Bold.ttf
    sairaBlack     saira/900Black/Saira_900Black.ttf
    europaBrush    permanent-marker/400Regular/PermanentMarker_400Regular.ttf)

function(qv_font_packages_present root result)
    set(present TRUE)
    list(LENGTH QV_FONT_FILES count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 1 ${last} 2)
        list(GET QV_FONT_FILES ${i} file)
        if(NOT EXISTS "${root}/@expo-google-fonts/${file}")
            set(present FALSE)
        endif()
    endforeach()
    set(${result} ${present} PARENT_SCOPE)
endfunction()

set(QV_FONT_MODULES "${PROJECT_SOURCE_DIR}/node_modules")
qv_font_packages_present("${QV_FONT_MODULES}" QV_FONTS_FOUND)
if(NOT QV_FONTS_FOUND)
    set(npm_dir "${CMAKE_BINARY_DIR}/font-packages")
    set(QV_FONT_MODULES "${npm_dir}/node_modules")
    qv_font_packages_present("${QV_FONT_MODULES}" QV_FONTS_FOUND)
    if(NOT QV_FONTS_FOUND)
        find_program(QV_NPM npm)
        if(NOT QV_NPM)
            message(FATAL_ERROR "The font packages are missing and npm was not found: run tools/install-deps.sh, or `npm ci` in the source folder")
        endif()
        file(MAKE_DIRECTORY "${npm_dir}")
        configure_file("${PROJECT_SOURCE_DIR}/package.json" "${npm_dir}/package.json" COPYONLY)
        configure_file("${PROJECT_SOURCE_DIR}/package-lock.json" "${npm_dir}/package-lock.json" COPYONLY)
        message(STATUS "Installing the font packages into ${npm_dir}")
        execute_process(COMMAND "${QV_NPM}" ci --ignore-scripts --no-audit --no-fund
            WORKING_DIRECTORY "${npm_dir}" RESULT_VARIABLE npm_result)
        qv_font_packages_present("${QV_FONT_MODULES}" QV_FONTS_FOUND)
        if(NOT npm_result EQUAL 0 OR NOT QV_FONTS_FOUND)
            message(FATAL_ERROR "`npm ci` of the font packages failed in ${npm_dir}")
        endif()
    endif()
endif()

set(QV_FONT_ARGS)
set(QV_FONT_INPUTS)
list(LENGTH QV_FONT_FILES count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET QV_FONT_FILES ${i} name)
    list(GET QV_FONT_FILES ${j} file)
    list(APPEND QV_FONT_ARGS "${name}=${QV_FONT_MODULES}/@expo-google-fonts/${file}")
    list(APPEND QV_FONT_INPUTS "${QV_FONT_MODULES}/@expo-google-fonts/${file}")
endforeach()
list(JOIN QV_FONT_ARGS "|" QV_FONT_ARGS)

set(QV_FONT_SOURCE "${CMAKE_BINARY_DIR}/generated/QvFontData.cpp")
add_custom_command(OUTPUT "${QV_FONT_SOURCE}"
    COMMAND "${CMAKE_COMMAND}" "-DQV_EMBED_ITEMS=${QV_FONT_ARGS}" "-DQV_EMBED_OUTPUT=${QV_FONT_SOURCE}"
            -DQV_EMBED_HEADER=laf/QvFontData.h -DQV_EMBED_NAMESPACE=QvFontData
            -P "${PROJECT_SOURCE_DIR}/cmake/QvEmbedFiles.cmake"
    DEPENDS ${QV_FONT_INPUTS} "${PROJECT_SOURCE_DIR}/cmake/QvEmbedFiles.cmake"
    COMMENT "Embedding the interface's typefaces"
    VERBATIM)
