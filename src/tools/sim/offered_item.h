// Which widget shows the item that the board tells it has put on offer: what
// the simulated person sees highlighted while the item is spoken.
#pragma once

#include "engine/model/stage.h"
#include "engine/view/view.h"

// `position`: the item's place in `stage`, as an offered event gives it.
WidgetRef offered_widget(Stage stage, int position);
