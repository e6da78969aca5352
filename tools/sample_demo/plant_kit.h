#pragma once

#include "water.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

// Parts of the sample utility that the slides of several modules show: its filters, its pipe
// materials and the network map of the town, the waters of its reverse-osmosis plant and the
// symbols of that plant.

// A filter vessel in section: shell, layers from the top, nozzle floor.
struct Layer {
    QString name;
    double height; // m
    QColor colour;
    Qt::BrushStyle pattern;
};

void filterSection(QPainter& p, const QRectF& r, const std::vector<Layer>& layers, double water,
                   bool closed);

// The water the network carries: Lindenau groundwater after aeration.
water::Analysis pureWater();

enum Material { GreyCast, Ductile, Steel, Galvanised, Copper, Stainless, FibreCement, PE, PVC };

struct MaterialInfo {
    QString name;
    QString shortName;
    QColor colour; // on the network map
    QString use;
    QString mapName; // in the map's legend; empty for materials of house installations
};

// Indexed by Material.
const std::vector<MaterialInfo>& materials();

// The network map of the sample town.
struct MapPipe {
    QPointF a;
    QPointF b;
    int material;
    int dn;
    bool damaged;
    QString street; // written along the pipe when not empty
};

struct TownMap {
    std::vector<QPointF> nodes;
    std::vector<MapPipe> pipes;
    std::vector<QRectF> houses;
    QPointF tank;
};

TownMap townMap(const QRectF& area);
void drawTownMap(QPainter& p, const QRectF& area, const TownMap& m, double scale);

// Kiesgrube water with hydrochloric acid dosed, `acid` in mmol/l.
water::Analysis roFeed(double acid);

// Permeate: each ion passes by its own share at the mean concentration along the membranes;
// carbon dioxide passes freely.
water::Analysis permeateOf(const water::Analysis& f, double recovery, double passageFactor = 1.0);

// Concentrate from the mass balance of feed and permeate.
water::Analysis concentrateOf(const water::Analysis& f, const water::Analysis& p, double recovery);

// The highest calcite saturation index in the concentrate that the antiscalant holds.
const double calciteLimit = 1.0;

// Hydrochloric acid (mmol/l) that keeps the concentrate's calcite index just below the limit.
double roAcid(double recovery);

// The waters of the sample plant at its design point.
struct RoWaters {
    double acid; // mmol/l
    water::Analysis raw;
    water::Analysis feed;
    water::Analysis permeate;
    water::Analysis concentrate;
};

RoWaters roWaters(double recovery = 0.75);

// The colour of a flux on the scale from low (0) to high (1).
QColor fluxColour(double share);

// A pressure vessel seen from the side, its elements coloured by their flux (0 … 1).
void pressureVessel(QPainter& p, const QRectF& r, const std::vector<double>& flux);

// A high-pressure pump: circle with the delivery triangle.
void pumpSymbol(QPainter& p, QPointF centre, double radius);
