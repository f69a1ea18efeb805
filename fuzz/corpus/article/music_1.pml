If the viewer is silent, sound may be switched off in the settings dialog shown
before the window opens.</J>

