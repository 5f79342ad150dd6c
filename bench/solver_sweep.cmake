# The sweep that judges the nonlinear solver's verdicts against the long-double Gauss-Newton of
# the tests (build/bench/solver_sweep <seed> [cases]). A plain program, not a benchmark: it
# prints tables of what each fit claimed and where it ended.
if(TARGET trelvane_solver AND TARGET trelvane_formula)
  add_executable(solver_sweep ${CMAKE_CURRENT_LIST_DIR}/solver_sweep.cpp
                 ${PROJECT_SOURCE_DIR}/tests/fitting/solver/long_double_reference.cpp)
  target_link_libraries(solver_sweep PRIVATE trelvane_solver trelvane_formula)
  target_include_directories(solver_sweep PRIVATE ${PROJECT_SOURCE_DIR}/tests/fitting/solver)
endif()
