# Keys and packages.

set(FROSTMERE_KEYS ${PROJECT_BINARY_DIR}/keys CACHE PATH
    "Folder with public.key and secret.key; a development pair is made there if it has none")
set(FROSTMERE_BAKE_CACHE ${PROJECT_SOURCE_DIR}/build/baked CACHE PATH
    "Where baked pictures and sounds are kept; all presets share it")

set(key_header ${PROJECT_BINARY_DIR}/generated/package_key.h)
add_custom_command(OUTPUT ${key_header}
  COMMAND ${CMAKE_COMMAND} -DPACKER=$<TARGET_FILE:frostmere-pack> -DKEYS=${FROSTMERE_KEYS}
          -DHEADER=${key_header} -P ${PROJECT_SOURCE_DIR}/cmake/keys.cmake
  COMMENT "Looking for the signing keys")
add_custom_target(package_key DEPENDS ${key_header})
add_dependencies(fm_core package_key)

add_custom_target(packages ALL)
file(GLOB_RECURSE shared_sources CONFIGURE_DEPENDS assets/kit/* assets/languages.txt tools/pack/*)
# A packer uses every core by itself.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS packing=2)

# Packs the folder SOURCE into OUTPUT, a path below the build folder; further words go to the packer.
function(fm_package source output)
  cmake_path(GET output STEM name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source}/*)
  # The list of sources is a dependency too, so that a deleted file repacks.
  set(listing ${PROJECT_BINARY_DIR}/generated/${name}.sources)
  file(CONFIGURE OUTPUT ${listing} CONTENT "${sources};${shared_sources}")
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${output}
    COMMAND $<TARGET_FILE:frostmere-pack> pack ${source} ${PROJECT_BINARY_DIR}/${output}
            --key ${FROSTMERE_KEYS}/secret.key ${ARGN}
    DEPENDS ${sources} ${shared_sources} ${listing} ${key_header}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    JOB_POOL packing
    COMMENT "Packing ${name}")
  add_custom_target(pak_${name} DEPENDS ${PROJECT_BINARY_DIR}/${output})
  add_dependencies(pak_${name} package_key)
  add_dependencies(packages pak_${name})
endfunction()

foreach(name app GlimUI EARNCOIN_panel HSW_panel LEVELS_panel TITLE_panel)
  fm_package(assets/${name} packages/${name}.pak)
endforeach()
fm_package(chapter/content1 packages/FM_1.pak --chapter)
