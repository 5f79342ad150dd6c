# The solver sweep: its cases and judge, shared by the test here and bench/solver_sweep.
if(TARGET trelvane_solver AND TARGET trelvane_formula)
  add_library(solver_sweep_support STATIC
              ${CMAKE_CURRENT_LIST_DIR}/long_double_reference.cpp ${CMAKE_CURRENT_LIST_DIR}/sweep_families.cpp
              ${CMAKE_CURRENT_LIST_DIR}/sweep_cases.cpp ${CMAKE_CURRENT_LIST_DIR}/sweep_named.cpp
              ${CMAKE_CURRENT_LIST_DIR}/sweep_local.cpp ${CMAKE_CURRENT_LIST_DIR}/sweep_evidence.cpp
              ${CMAKE_CURRENT_LIST_DIR}/sweep_messages.cpp ${CMAKE_CURRENT_LIST_DIR}/sweep_judge.cpp)
  target_link_libraries(solver_sweep_support PUBLIC trelvane_solver trelvane_formula)
  target_include_directories(solver_sweep_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  trelvane_test(solver_sweep_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/solver_sweep_test.cpp
                LIBS solver_sweep_support trelvane_solver trelvane_formula)
endif()
