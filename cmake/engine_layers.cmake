# The engine in layers: one static library for each folder of src/engine/,
# linking only the folders below it. Each library sees the headers of its own
# folder and, through what it links, those of the folders below; a header of
# a folder above is not on its include path, so an include that runs upward
# or would close a cycle fails to compile. The folders are reached as
# "engine/<folder>/..." through a tree of links in the build folder that
# holds one folder each.
#
#   board                                   (the board that composes them)
#   transfer beside it: a person's folder to and from an archive (config, system)
#   scanning                                (the stages and the selection)
#   config                                  (aac.conf into a Configuration)
#   journal  prediction                     (the concerns that need the model)
#   model                                   (stages, sentence, letter groups)
#   speech  switch  logs  view              (the concerns on the system)
#   settings                                (the table of aac.conf's settings)
#   system                                  (processes, files, text, trace)
#   progress beside them: journal, model, system.

set(kivo_engine_include_root ${CMAKE_BINARY_DIR}/engine_layers)
set(kivo_engine_layers)

# kivo_engine_layer(FOLDER [LOWER_FOLDER...]) makes kivo_<FOLDER> of the
# sources of src/engine/FOLDER, linked with the libraries of the lower folders.
function(kivo_engine_layer folder)
  set(root ${kivo_engine_include_root}/${folder})
  file(MAKE_DIRECTORY ${root}/engine)
  if(NOT EXISTS ${root}/engine/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/engine/${folder} ${root}/engine/${folder} SYMBOLIC)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/engine/${folder}/*.cpp)
  add_library(kivo_${folder} STATIC ${sources})
  target_include_directories(kivo_${folder} PUBLIC ${root})
  foreach(lower ${ARGN})
    target_link_libraries(kivo_${folder} PUBLIC kivo_${lower})
  endforeach()
  set(kivo_engine_layers ${kivo_engine_layers} kivo_${folder} PARENT_SCOPE)
endfunction()

kivo_engine_layer(system)
target_link_libraries(kivo_system PUBLIC Threads::Threads)
kivo_engine_layer(settings system)
kivo_engine_layer(speech system)
kivo_engine_layer(switch settings system)
kivo_engine_layer(logs system)
kivo_engine_layer(view system)
kivo_engine_layer(model settings speech system)
kivo_engine_layer(journal model settings system)
kivo_engine_layer(prediction logs model settings system)
kivo_engine_layer(config journal logs model prediction settings switch system)
target_compile_definitions(kivo_config PRIVATE KIVO_FALLBACK_CONF_DEFAULT="${KIVO_FALLBACK_CONF}")
kivo_engine_layer(scanning config journal logs model prediction speech switch system view)
kivo_engine_layer(board scanning config journal logs model prediction speech switch system view)
kivo_engine_layer(progress journal model system)
kivo_engine_layer(transfer config system)

# The whole engine, for the programs, the tests and the benchmarks, which
# name their own files from src/.
add_library(kivo_engine INTERFACE)
target_include_directories(kivo_engine INTERFACE src)
target_link_libraries(kivo_engine INTERFACE kivo_board kivo_progress kivo_transfer)
