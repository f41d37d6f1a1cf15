# Unity builds (-DDASHLINE_UNITY=ON, what scripts/test uses): each target's sources are
# compiled in batches of eight, which about halves a build from scratch. The files listed here
# define helpers in an unnamed namespace under a name that another file of the same target also
# uses (kWhite, Register, ToSdl...), so they are compiled on their own.
set(DASHLINE_UNITY_ALONE
  apps/dashline/save_command.cpp
  apps/dashline/sim_command.cpp
  src/assets/figure_pose.cpp
  src/assets/prop_kit.cpp
  src/assets/result_popup_templates.cpp
  src/assets/scenery_harbor.cpp
  src/assets/scenery_meadow.cpp
  src/assets/scenery_skyline.cpp
  src/assets/segment_props.cpp
  src/assets/shop_popup_templates.cpp
  src/assets/stage_page.cpp
  src/assets/ui_icon_art.cpp
  src/platform/store/settings_codec.cpp
  src/platform/store/settings_store.cpp
  tests/platform/audio_source_test.cpp
  tests/platform/render_overlay_test.cpp
  tests/platform/render_shock_wave_test.cpp
  tests/screens/rank_popup_test.cpp
  tests/services/sound_mgr_test.cpp
  tests/sim/race_module_test.cpp
  tests/state/save_command_test.cpp
)

# Marks the listed files in the calling directory (source properties belong to a directory).
function(dashline_unity_alone)
  if(DASHLINE_UNITY)
    foreach(f ${DASHLINE_UNITY_ALONE})
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
endfunction()
