# The strategy tests run the vp-strategy tool: its path, and the tool built before the tests.
if(TARGET rules_tests AND TARGET vp-strategy)
  target_compile_definitions(rules_tests PRIVATE VP_STRATEGY_PATH="$<TARGET_FILE:vp-strategy>")
  add_dependencies(rules_tests vp-strategy)
endif()
