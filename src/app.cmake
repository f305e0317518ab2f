# The game executable, built into the folder that also holds its artwork.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(quintara ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(quintara PRIVATE quintara_table Qt6::Widgets)
set_target_properties(quintara PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUINTARA_GAME_DIR}")
add_dependencies(quintara help_page)
install(TARGETS quintara RUNTIME DESTINATION "${QUINTARA_INSTALL_DIR}")

# The artwork target is defined after this file is read; look for it once
# the whole project has been read.
function(quintara_app_needs_artwork)
  if(TARGET artwork)
    add_dependencies(quintara artwork)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL quintara_app_needs_artwork)
