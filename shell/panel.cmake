# Panel, icons, edge strips, pane indicator, points, the panes' colours, the view images and
# pane redraw.
target_sources(shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/edge_strips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_points.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pane_colours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/redraw_panes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_indicator.cpp
)
