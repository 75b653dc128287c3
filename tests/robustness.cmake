# The game run as a program of its own, without the dialog, for the tests that start it as a
# subprocess from a copy of the program folder.
add_executable(run_game_headless ${CMAKE_CURRENT_SOURCE_DIR}/tools/run_game_headless.cpp)
target_link_libraries(run_game_headless PRIVATE brim_game)
set_target_properties(run_game_headless PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
add_dependencies(run_game_headless brim_gamedata)
add_dependencies(robustness_test run_game_headless)
target_compile_definitions(robustness_test PRIVATE BRIM_HEADLESS_RUNNER="$<TARGET_FILE:run_game_headless>")
