# GCC 12's -O3 flow analysis reports warnings inside the standard library's inlined code that are
# known false positives: -Wrestrict in std::string's operator+ with a literal first operand (GCC
# bug 105329), and -Wstringop-overflow, -Wstringop-overread and -Warray-bounds in std::vector's
# range insert. Each is silenced only for the files where it fires, and only for that compiler;
# the code is left as is.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # Source properties belong to the folder whose targets compile the file.
  set(tm_dirs "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/app")
  if(TM_BUILD_TESTS)
    list(APPEND tm_dirs "${PROJECT_SOURCE_DIR}/tests")
  endif()
  if(TM_BUILD_BENCH)
    list(APPEND tm_dirs "${PROJECT_SOURCE_DIR}/bench")
  endif()
  function(tm_silence_false_positive warning)
    foreach(file IN LISTS ARGN)
      set_property(SOURCE "${PROJECT_SOURCE_DIR}/${file}" DIRECTORY ${tm_dirs}
        APPEND PROPERTY COMPILE_OPTIONS "-Wno-${warning}")
    endforeach()
  endfunction()

  tm_silence_false_positive(restrict
    src/host/HostValue.cpp
    src/hall/config/ClientString.cpp
    src/hall/common/TextUtil.cpp
    src/hall/ui/AchievementSubLayer.cpp
    src/hall/ui/GameBoxListRules.cpp
    src/hall/ui/ReceiveRewardsLayer.cpp
    src/hall/ui/UserCentreRules.cpp
    src/hall/ui/UserInfoLayerPacket.cpp
    src/cardgame/models/utility.cpp
    src/cardgame/views/DoubleUI.cpp
    src/cardgame/views/GamePlayAnim.cpp
    src/cardgame/views/GameResultLayer.cpp
    src/cardgame/views/MenuLayer.cpp
    src/cardgame/views/RePlayScene.cpp
    src/cardgame/views/task/TaskManager.cpp
    app/SimulatedTable.cpp
    tests/cardgame/views/GameCardsLayerPrePlayTest.cpp
    tests/cardgame/views/GameResultScreenshotTest.cpp
    tests/engine/render/RetainedFrameTest.cpp
    tests/cardgame/views/WholeHandOnScreenTest.cpp
    tests/sim/SimLobbyTest.cpp
    tests/engine/ListAndScrollTest.cpp)
  tm_silence_false_positive(array-bounds tests/cardgame/GameLogicHideTest.cpp
    tests/cardgame/views/GameCardsLayerPrePlayTest.cpp)
  tm_silence_false_positive(stringop-overread tests/cardgame/GameLogicHideTest.cpp)
  tm_silence_false_positive(stringop-overflow
    bench/cardgame/GameLogicBench.cpp
    bench/cardgame/GameLogicFollowBench.cpp
    tests/cardgame/views/GameCardsLayerPrePlayTest.cpp)
endif()
