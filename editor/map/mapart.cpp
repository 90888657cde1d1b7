#include "mapart.h"

#include "widgets/objects.h"

TMapArt LoadMapArt() {
    // The resources live in a static library: register them before the first use.
    Q_INIT_RESOURCE(vorka);
    TMapArt art;
    const char* names[4] = {"Map1", "Map2", "Map1B", "Map2B"};
    for (size_t i = 0; i < art.Maps.size(); ++i) {
        art.Maps[i] = QPixmap(QStringLiteral(":/maps/%1.png").arg(QLatin1String(names[i])));
    }
    art.BackGround = QPixmap(QStringLiteral(":/skin/BackGround.png"));
    art.Objects = &Objects();
    return art;
}
