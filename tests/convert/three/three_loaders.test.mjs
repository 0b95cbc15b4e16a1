// three.js's own loaders, as a web page would use them, read back what vekconv writes: the
// glTF binary with its double-sided materials and the OBJ with its MTL, each triangle in its
// default-palette colour and placed as the RenderWare export places it.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as THREE from 'three';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';
import { MTLLoader } from 'three/examples/jsm/loaders/MTLLoader.js';
import { OBJLoader } from 'three/examples/jsm/loaders/OBJLoader.js';
import { STLLoader } from 'three/examples/jsm/loaders/STLLoader.js';

const vekconv = process.env.VEKCONV;
assert.ok(vekconv, 'VEKCONV names the program');

// A box from (10, 10, 10) to (60, 60, 60): bottom and top entry 40, front and back 2, sides 1.
const points = [[10, 10, 10], [60, 10, 10], [60, 60, 10], [10, 60, 10],
                [10, 10, 60], [60, 10, 60], [60, 60, 60], [10, 60, 60]];
const triangles = [[1, 2, 6, 40], [1, 6, 5, 40], [4, 8, 7, 40], [4, 7, 3, 40],
                   [1, 4, 3, 2], [1, 3, 2, 2], [5, 6, 7, 2], [5, 7, 8, 2],
                   [1, 5, 8, 1], [1, 8, 4, 1], [2, 3, 7, 1], [2, 7, 6, 1]];
// The VGA default palette's entries 40, 2 and 1, on the DAC's 0-63 scale.
const palette = { 40: [63, 0, 0], 2: [0, 42, 0], 1: [0, 0, 42] };
// The export's place: 0.8 (v - 50) / 1000, depth mirrored.
const low = [-0.032, -0.032, -0.0088];
const high = [0.008, 0.008, 0.0312];

const folders = [];
after(() => folders.forEach((dir) => rmSync(dir, { recursive: true, force: true })));

function boxFolder() {
  const dir = mkdtempSync(join(tmpdir(), 'vekconv-three-'));
  folders.push(dir);
  const bytes = [points.length, ...points.flat(), triangles.length, ...triangles.flat()];
  writeFileSync(join(dir, 'box.gis'), Buffer.from(bytes));
  return dir;
}

function convert(dir, out) {
  execFileSync(vekconv, ['box.gis', out], { cwd: dir });
}

// Triangles per colour (as 0-63 components of the sRGB colour) and the bounding box of
// everything drawn. three keeps colours linear: it reads glTF's as they stand and takes an
// MTL's for sRGB and turns them linear, so both are turned back to sRGB here.
function survey(root, srgb = true) {
  const byColour = new Map();
  const box = new THREE.Box3();
  root.updateMatrixWorld(true);
  root.traverse((o) => {
    if (!o.isMesh) return;
    const g = o.geometry;
    const count = (g.index ? g.index.count : g.attributes.position.count) / 3;
    const materials = Array.isArray(o.material) ? o.material : [o.material];
    for (const m of materials) {
      const c = srgb ? m.color.clone().convertLinearToSRGB() : m.color;
      const key = [c.r, c.g, c.b].map((v) => Math.round(v * 63)).join(',');
      const entry = byColour.get(key) ?? { triangles: 0, sides: new Set() };
      entry.triangles += materials.length === 1 ? count : 0;
      entry.sides.add(m.side);
      byColour.set(key, entry);
    }
    box.expandByObject(o);
  });
  return { byColour, box };
}

function expectPlace(box) {
  for (const [i, axis] of ['x', 'y', 'z'].entries()) {
    assert.ok(Math.abs(box.min[axis] - low[i]) < 2e-6, `min ${axis} ${box.min[axis]}`);
    assert.ok(Math.abs(box.max[axis] - high[i]) < 2e-6, `max ${axis} ${box.max[axis]}`);
  }
}

test('the glTF binary: each triangle once, double-sided, in its palette colour', async () => {
  const dir = boxFolder();
  convert(dir, 'box.glb');
  const bytes = readFileSync(join(dir, 'box.glb'));
  const gltf = await new GLTFLoader().parseAsync(
    bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), '');
  // Named after the model, as the other formats' readers name it, and nothing declared that the
  // file does not use.
  const json = gltf.parser.json;
  assert.equal(json.extensionsUsed, undefined);
  assert.deepEqual(json.nodes.map((n) => n.name), ['box']);
  assert.deepEqual(json.meshes.map((m) => m.name), ['box']);
  const { byColour, box } = survey(gltf.scene);
  assert.equal(byColour.size, 3);
  for (const [entry, rgb] of Object.entries(palette)) {
    const got = byColour.get(rgb.join(','));
    assert.ok(got, `colour of entry ${entry}`);
    assert.equal(got.triangles, 4);
    assert.deepEqual([...got.sides], [THREE.DoubleSide]);
  }
  expectPlace(box);
});

test('the OBJ with its MTL: both windings of each triangle, in its palette colour', () => {
  const dir = boxFolder();
  convert(dir, 'box.obj');
  const materials = new MTLLoader().parse(readFileSync(join(dir, 'box.mtl'), 'utf8'), '');
  materials.preload();
  const loader = new OBJLoader();
  loader.setMaterials(materials);
  const { byColour, box } = survey(loader.parse(readFileSync(join(dir, 'box.obj'), 'utf8')));
  assert.equal(byColour.size, 3);
  for (const [entry, rgb] of Object.entries(palette)) {
    const got = byColour.get(rgb.join(','));
    assert.ok(got, `colour of entry ${entry}`);
    assert.equal(got.triangles, 8);
  }
  expectPlace(box);
});

// Every triangle's normals point to the side its winding faces (counter-clockwise seen from
// the front), so that a renderer lights the side it shows; returns the triangles counted.
function expectNormalsWithWinding(geometry) {
  const g = geometry.index ? geometry.toNonIndexed() : geometry;
  const p = g.attributes.position;
  const n = g.attributes.normal;
  assert.ok(n, 'the file has normals');
  const a = new THREE.Vector3(), b = new THREE.Vector3(), c = new THREE.Vector3();
  const face = new THREE.Vector3(), normal = new THREE.Vector3();
  for (let i = 0; i < p.count; i += 3) {
    a.fromBufferAttribute(p, i);
    b.fromBufferAttribute(p, i + 1);
    c.fromBufferAttribute(p, i + 2);
    face.subVectors(c, b).cross(new THREE.Vector3().subVectors(a, b)).normalize();
    for (let k = 0; k < 3; ++k) {
      normal.fromBufferAttribute(n, i + k).normalize();
      assert.ok(normal.dot(face) > 0.999, `triangle ${i / 3}: normal against its winding`);
    }
  }
  return p.count / 3;
}

test('OBJ and STL: each face copy has the normal of its own winding', () => {
  const dir = boxFolder();
  convert(dir, 'box.obj');
  let triangles = 0;
  new OBJLoader().parse(readFileSync(join(dir, 'box.obj'), 'utf8')).traverse((o) => {
    if (o.isMesh) triangles += expectNormalsWithWinding(o.geometry);
  });
  assert.equal(triangles, 24);
  convert(dir, 'box.stl');
  const stl = readFileSync(join(dir, 'box.stl'));
  const geometry = new STLLoader().parse(
    stl.buffer.slice(stl.byteOffset, stl.byteOffset + stl.byteLength));
  assert.equal(expectNormalsWithWinding(geometry), 24);
  // STL stands on Z: the model's height is the file's z, its depth the file's y turned round.
  geometry.computeBoundingBox();
  const { min, max } = geometry.boundingBox;
  const want = { min: [low[0], -high[2], low[1]], max: [high[0], -low[2], high[1]] };
  for (const [i, axis] of ['x', 'y', 'z'].entries()) {
    assert.ok(Math.abs(min[axis] - want.min[i]) < 2e-6, `min ${axis} ${min[axis]}`);
    assert.ok(Math.abs(max[axis] - want.max[i]) < 2e-6, `max ${axis} ${max[axis]}`);
  }
});
