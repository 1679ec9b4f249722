/*
 * Walks a Box2D world's body and contact lists once each, through getters alone, into plain
 * counters that Print writes as one line, so two worlds can be compared by eye.
 */
#pragma once

#include <box2d/box2d.h>

#include <cstdio>

// What a Box2D world holds, counted the way its step walks it: for checking that a bare copy holds what
// the live world does (bodies, switched-off bodies its lists still walk, proxies, contacts) and how well
// its broad-phase tree is balanced.
struct WorldCensus {
    // Each body lands in one group: bodies = switchedOff + dynamicOn + kinematicOn + staticOn.
    // With 10 bodies, 2 of them off, the other three add up to 8.
    int bodies = 0;
    int switchedOff = 0;
    int dynamicOn = 0;
    int awakeDynamic = 0;
    int kinematicOn = 0;
    int staticOn = 0;
    int fixtures = 0;
    int sensors = 0;
    int contacts = 0;
    int touching = 0;
    // Taken from the broad phase, not from the fixture walk, so it can differ from fixtures: a
    // chain shape has one proxy per edge.
    int proxies = 0;
    int treeHeight = 0;
    // Summed node perimeters over the root's perimeter, so a lower number means a tighter tree.
    float treeQuality = 0;

    static WorldCensus Of(b2World& world) {
        WorldCensus census;
        for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
            ++census.bodies;
            if (!body->IsEnabled()) {
                ++census.switchedOff;
                // A disabled body has no proxies in the broad phase, so leaving its fixtures out
                // keeps the fixture count comparable with proxies.
                continue;
            }
            switch (body->GetType()) {
                case b2_dynamicBody:
                    ++census.dynamicOn;
                    census.awakeDynamic += body->IsAwake() ? 1 : 0;
                    break;
                case b2_kinematicBody:
                    ++census.kinematicOn;
                    break;
                case b2_staticBody:
                    ++census.staticOn;
                    break;
            }
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
                 fixture = fixture->GetNext()) {
                ++census.fixtures;
                census.sensors += fixture->IsSensor() ? 1 : 0;
            }
        }
        for (b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
            ++census.contacts;
            census.touching += contact->IsTouching() ? 1 : 0;
        }
        census.proxies = world.GetProxyCount();
        census.treeHeight = world.GetTreeHeight();
        census.treeQuality = world.GetTreeQuality();
        return census;
    }

    void Print(const char* name) const {
        std::printf(
            "%-6s bodies %d (switched off %d) dynamic %d (awake %d) kinematic %d static %d fixtures %d "
            "(sensors %d) proxies %d contacts %d (touching %d) tree height %d quality %.2f\n",
            name, bodies, switchedOff, dynamicOn, awakeDynamic, kinematicOn, staticOn, fixtures, sensors,
            proxies, contacts, touching, treeHeight, static_cast<double>(treeQuality));
    }
};
