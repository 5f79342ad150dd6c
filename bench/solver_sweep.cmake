# The sweep that judges the nonlinear solver's claims against the long-double reference of the
# tests (build/bench/solver_sweep <seed> [cases]). A plain program, not a benchmark: it prints
# tables of what each fit claimed and where it ended. Its cases and judge live beside the
# solver's tests (tests/fitting/solver/sweep.cmake), which run a small sweep of their own.
if(TARGET solver_sweep_support)
  add_executable(solver_sweep ${CMAKE_CURRENT_LIST_DIR}/solver_sweep.cpp)
  target_link_libraries(solver_sweep PRIVATE solver_sweep_support)
endif()
