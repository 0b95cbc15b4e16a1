# Panel, icons, edge strips, pane indicator, points and pane redraw.
